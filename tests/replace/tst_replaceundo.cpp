/*
 * Checks that ReplaceInFolders followed by UndoReplace returns a profile to its exact prior state.
 * Each test builds a ReplaceWorld and dumps it to JSON. It then runs a replace that fills an
 * UndoRecord, hands that record to UndoReplace and compares a second dump with the first through
 * test::firstDifference. The data rows pick a message class, the folder holding items of that
 * class, the field captions and the ReplaceOptions. The last test empties part of the record to
 * show that an entry without its old value counts as failed.
 */
#include "ReplaceWorld.h"
#include "replace/ReplaceRun.h"
#include "replace/ReplaceUndo.h"

#include <QJsonArray>
#include <QtTest>

using namespace kw;
using namespace kw::replace;

// A replace and its undo over the demo profile leave every field of every
// item as it was, byte for byte, also where the store rebuilds composite
// fields or moves an appointment's end with its start.
class TestReplaceUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undoGivesTheProfileBack_data();
    void undoGivesTheProfileBack();
    void everyFieldOfEveryKind_data();
    void everyFieldOfEveryKind();
    void entryWithoutItsOldStateFails();
};

namespace {

// The demo profile plus a contact whose business address holds a street of
// two lines, stored with LF only, as imported address books have it.
QJsonObject demoProfile()
{
    QJsonObject demo = mailstore::fixture::readJsonFile(QStringLiteral(KW_SOURCE_DIR "/data/profiles/sample.json"));
    QJsonArray stores = demo.value("stores").toArray();
    QJsonObject store = stores.at(0).toObject();
    QJsonArray folders = store.value("folders").toArray();
    // Only the first store's top-level folders are searched. Each folder there named Kontakte gets
    // the extra contact, and if there is none the profile comes back unchanged.
    for (qsizetype i = 0; i < folders.size(); ++i) {
        QJsonObject folder = folders.at(i).toObject();
        if (folder.value("name").toString() != QLatin1String("Kontakte"))
            continue;
        QJsonArray items = folder.value("items").toArray();
        // The composite BusinessAddress repeats both street lines, the postal code and the city,
        // separated by bare LFs, so the undo has to give back those line breaks exactly as stored.
        items.append(QJsonObject{
            {"class", 40},
            {"messageClass", "IPM.Contact"},
            {"fields",
             QJsonObject{{"FullName", "Frau Lena Berger"},
                         {"FirstName", "Lena"},
                         {"LastName", "Berger"},
                         {"BusinessAddress", "c/o Müller GmbH\nHauptstraße 5\n80331 München"},
                         {"BusinessAddressStreet", "c/o Müller GmbH\nHauptstraße 5"},
                         {"BusinessAddressPostalCode", "80331"},
                         {"BusinessAddressCity", "München"}}}});
        // QJsonObject and QJsonArray hand out copies, so each changed level is written back into
        // its parent, innermost first: the folder into folders, folders into the store, the store
        // into stores, and stores into the profile.
        folder.insert("items", items);
        folders.replace(i, folder);
    }
    store.insert("folders", folders);
    stores.replace(0, store);
    demo.insert("stores", stores);
    return demo;
}

ReplaceOptions replacing(const QString &find, const QString &by)
{
    // Aggregate-initialises the first two members of ReplaceOptions with find and by, leaving
    // every other option at its default.
    return ReplaceOptions{find, by};
}

ReplaceOptions content(const QString &by)
{
    // Leaves the first member at its default and turns on replaceContent. The rows that use it set
    // a field's whole value, including a date field that held none.
    ReplaceOptions o;
    o.replacement = by;
    o.replaceContent = true;
    return o;
}

} // namespace

void TestReplaceUndo::undoGivesTheProfileBack_data()
{
    QTest::addColumn<QString>("messageClass");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<ReplaceOptions>("options");

    // Captions are field names as the user sees them; fieldIndexes turns them into indexes into
    // the message class's field list, the same list everyFieldOfEveryKind walks by index.
    QTest::newRow("name part") << "IPM.Contact" << "Kontakte" << QStringList{"Nachname"} << replacing("e", "E");
    QTest::newRow("full name") << "IPM.Contact" << "Kontakte" << QStringList{"Name (vollständig) !"}
                               << replacing("e", "E");
    QTest::newRow("name part and full name of one contact")
        << "IPM.Contact" << "Kontakte" << QStringList{"Nachname", "Name (vollständig) !", "Vorname"}
        << replacing("e", "E");
    QTest::newRow("business address with two street lines and LF")
        << "IPM.Contact" << "Kontakte" << QStringList{"Adresse geschäftlich !"}
        << replacing(QStringLiteral("Hauptstraße"), "Hauptstr.");
    QTest::newRow("address part") << "IPM.Contact" << "Kontakte" << QStringList{"PLZ geschäftlich"}
                                  << replacing("80331", "80333");
    QTest::newRow("date field, set where none was") << "IPM.Contact" << "Kontakte" << QStringList{"Geburtstag"}
                                                    << content("01.01.2000");
    QTest::newRow("message class") << "IPM.Contact" << "Kontakte" << QStringList{"Nachrichtenklasse"}
                                   << replacing("Contact", "Kontakt");
    QTest::newRow("message class and a name part") << "IPM.Contact" << "Kontakte"
                                                   << QStringList{"Nachname", "Nachrichtenklasse"}
                                                   << replacing("e", "E");
    QTest::newRow("appointment start") << "IPM.Appointment" << "Kalender" << QStringList{"Beginn um"}
                                       << content("15.06.2026 09:00");
    QTest::newRow("appointment start and end") << "IPM.Appointment" << "Kalender"
                                               << QStringList{"Beginn um", "Endet um"}
                                               << content("15.06.2026 09:00");
}

void TestReplaceUndo::undoGivesTheProfileBack()
{
    QFETCH(QString, messageClass);
    QFETCH(QString, folder);
    QFETCH(QStringList, captions);
    QFETCH(ReplaceOptions, options);
    test::ReplaceWorld w(demoProfile());
    ReplaceRequest request;
    // replaceItemType maps the message class to the type whose fields list the indexes in
    // selectedFields refer to.
    request.type = replaceItemType(messageClass);
    request.selectedFields = test::ReplaceWorld::fieldIndexes(messageClass, captions);
    request.options = options;
    // Taken before the run, so the final comparison covers every field that the run or the store
    // could have touched.
    const QJsonObject before = w.dump();

    UndoRecord record;
    const ReplaceSummary run = ReplaceInFolders(w.frame, request, w.set({folder}), record);
    // Each row must change something, or a passing undo would prove nothing.
    QVERIFY(run.replaced > 0);
    QCOMPARE(run.failed, 0);
    QVERIFY(w.dump() != before);

    // Clears the messages kept so far, so the check below sees the undo's single report and not
    // one left over from the replace.
    w.env.box.shown.clear();
    const UndoSummary undo = UndoReplace(w.frame, record, [&] { return w.ns(); });
    // The report carries the replace count: a run that made 3 replacements must show exactly "3
    // Ersetzungen rückgängig gemacht.".
    QCOMPARE(w.env.box.prompts(),
             QStringList{QString::number(run.replaced) + QStringLiteral(" Ersetzungen rückgängig gemacht.")});
    QCOMPARE(undo.failed, 0);
    // QCOMPARE against an empty string prints whatever firstDifference returned, so a failing row
    // shows where the dumps first part.
    QCOMPARE(test::firstDifference(before, w.dump()), QString());
}

void TestReplaceUndo::everyFieldOfEveryKind_data()
{
    QTest::addColumn<QString>("messageClass");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<ReplaceOptions>("options");
    const QList<QPair<QString, QString>> kinds = {{"IPM.Appointment", "Kalender"}, {"IPM.Contact", "Kontakte"},
                                                  {"IPM.Task", "Aufgaben"},        {"IPM.Note", "Posteingang"},
                                                  {"IPM.Post", "Ablage"},          {"IPM.StickyNote", "Notizen"},
                                                  {"IPM.Activity", "Journal"}};
    for (const auto &[messageClass, folder] : kinds) {
        const QByteArray kind = messageClass.toUtf8();
        // Three rows per kind: a one-letter find and replace, a whole-content write of text, and a
        // fill of empty fields only. Seven kinds give 21 rows.
        QTest::newRow(kind + ", a letter in every field") << messageClass << folder << replacing("e", "Ä");
        QTest::newRow(kind + ", every field's content") << messageClass << folder << content("x 1");
        // An immediately called lambda: it starts from content() and trades replaceContent for
        // fillEmpty, so only fields without a value get the date.
        QTest::newRow(kind + ", every empty field") << messageClass << folder << [] {
            ReplaceOptions o = content("01.02.2003");
            o.replaceContent = false;
            o.fillEmpty = true;
            return o;
        }();
    }
}

// Every field of the list at once, so that later writes to an item build on
// what the earlier ones changed: the undo must still give back each item.
// Values the store refuses (text in a date) count as failed and change nothing.
void TestReplaceUndo::everyFieldOfEveryKind()
{
    QFETCH(QString, messageClass);
    QFETCH(QString, folder);
    QFETCH(ReplaceOptions, options);
    test::ReplaceWorld w(demoProfile());
    ReplaceRequest request;
    request.type = replaceItemType(messageClass);
    QVERIFY(request.type);
    // Selects indexes 0 to fields.size() - 1, which is the kind's whole field list.
    for (int k = 0; k < request.type->fields.size(); ++k)
        request.selectedFields.append(k);
    request.options = options;
    const QJsonObject before = w.dump();

    UndoRecord record;
    const ReplaceSummary run = ReplaceInFolders(w.frame, request, w.set({folder}), record);
    // Mails, posts and notes of the demo have no empty field.
    QVERIFY(run.replaced > 0 || options.fillEmpty);
    // The dump changes exactly when at least one replacement was counted, so a refused write must
    // leave no trace at all.
    QCOMPARE(w.dump() != before, run.replaced > 0);

    w.env.box.shown.clear();
    const UndoSummary undo = UndoReplace(w.frame, record, [&] { return w.ns(); });
    QCOMPARE(undo.failed, 0);
    // Each counted replacement must come back as one restored entry.
    QCOMPARE(undo.restored, run.replaced);
    QCOMPARE(test::firstDifference(before, w.dump()), QString());
}

// A record that lacks what a write changed cannot give the item back; such
// entries are reported as failed, not as undone.
void TestReplaceUndo::entryWithoutItsOldStateFails()
{
    // The default world, not the demo profile; the check below requires that Roth is replaced
    // exactly once in Kontakte.
    test::ReplaceWorld w;
    ReplaceRequest request;
    request.type = replaceItemType("IPM.Contact");
    request.selectedFields = test::ReplaceWorld::fieldIndexes("IPM.Contact", {"Nachname"});
    request.options = replacing("Roth", "Rot");
    UndoRecord record;
    QCOMPARE(ReplaceInFolders(w.frame, request, w.set({"Kontakte"}), record).replaced, 1);
    // Drops the saved old value of the run's only entry, as if the item's earlier state had never
    // been captured.
    record.fields[0].before.clear();

    w.env.box.shown.clear();
    const UndoSummary undo = UndoReplace(w.frame, record, [&] { return w.ns(); });
    QCOMPARE(undo.restored, 0);
    QCOMPARE(undo.failed, 1);
    // The entry is reported as one item not found, and the error log names the field it concerns.
    QCOMPARE(w.env.box.prompts(), QStringList{"1 Elemente nicht gefunden."});
    QVERIFY(w.env.errorLog().contains("\"LastName\""));
    // The item keeps the replaced value because the undo wrote nothing back.
    QCOMPARE(w.field("C001", "LastName"), "Rot");
}

QTEST_GUILESS_MAIN(TestReplaceUndo)
#include "tst_replaceundo.moc"
