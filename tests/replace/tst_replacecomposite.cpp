/*
 * Checks that a replace in a composite contact field, or in one of its parts, rewrites the
 * composite and exactly the one part that held the words, and that the swapped replace restores
 * the profile. Each data row gives a field caption, the search text, the replacement and the
 * expected field edits. The test applies those edits to the dump taken before the run with
 * withFields, so the expected dump differs from the start only where the row says. It then
 * compares that with the live dump through firstDifference.
 */
#include "ReplaceWorld.h"
#include "replace/ReplaceRun.h"

#include <QJsonArray>
#include <QtTest>

using namespace kw;
using namespace kw::replace;

// A replace in a composite contact field ("Name (vollständig) !", an address)
// or in a part of one, over a whole profile: only the part that holds the
// replaced words and the composite change. With the dialog closed there is no
// undo; the replacement the other way round gives the profile back.
class TestReplaceComposite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheTouchedPartChanges_data();
    void onlyTheTouchedPartChanges();
};

namespace {

QJsonObject compositeProfile()
{
    // The fixture path is built from KW_SOURCE_DIR at compile time, so the test reads the JSON
    // from the source tree rather than the build tree.
    return mailstore::fixture::readJsonFile(QStringLiteral(KW_SOURCE_DIR "/tests/replace/composite_profile.json"));
}

// The folders with the fields of their items set as "EntryID/Field=text"
// says; an empty text leaves the field out, as a dump does.
QJsonArray withFields(QJsonArray folders, const QStringList &changes)
{
    // Walks every folder at every depth, so a change applies wherever its entry sits in the folder
    // tree.
    for (qsizetype f = 0; f < folders.size(); ++f) {
        QJsonObject folder = folders[f].toObject();
        QJsonArray items = folder.value("items").toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items[i].toObject();
            QJsonObject fields = item.value("fields").toObject();
            for (const QString &change : changes) {
                // The text before the first slash must equal the item's entryId; changes meant for
                // other items are skipped, and a later change to the same field overrides an
                // earlier one.
                if (change.section(u'/', 0, 0) != item.value("entryId").toString())
                    continue;
                // The name runs from the first slash to the first '=', and the text is everything
                // after that '=', so it may hold line breaks. For example,
                // "C103/BusinessAddressStreet=Muster GmbH\r\nHauptstraße 1" gives the name
                // BusinessAddressStreet and the two-line street as the text.
                const QString name = change.section(u'/', 1).section(u'=', 0, 0);
                const QString text = change.section(u'=', 1);
                if (text.isEmpty())
                    fields.remove(name);
                else
                    fields.insert(name, text);
            }
            // QJsonObject and QJsonArray hand out copies, so each edited level has to be written
            // back up the chain, or the edit is lost.
            item.insert("fields", fields);
            items[i] = item;
        }
        folder.insert("items", items);
        if (folder.contains("folders"))
            folder.insert("folders", withFields(folder.value("folders").toArray(), changes));
        folders[f] = folder;
    }
    return folders;
}

// Applies the changes to every store's folder tree in a whole dump.
QJsonObject withFields(QJsonObject dump, const QStringList &changes)
{
    QJsonArray stores = dump.value("stores").toArray();
    for (qsizetype s = 0; s < stores.size(); ++s) {
        QJsonObject store = stores[s].toObject();
        store.insert("folders", withFields(store.value("folders").toArray(), changes));
        stores[s] = store;
    }
    dump.insert("stores", stores);
    return dump;
}

} // namespace

void TestReplaceComposite::onlyTheTouchedPartChanges_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QStringList>("changes"); // EntryID/Field=text

    const auto row = [](const char *name, const QString &caption, const QString &find, const QString &by,
                        const QStringList &changes) { QTest::newRow(name) << caption << find << by << changes; };
    const QString fullName = QStringLiteral("Name (vollständig) !");
    const QString business = QStringLiteral("Adresse geschäftlich !");
    row("first name in the full name", fullName, "Max", "Moritz",
        {"C101/FullName=Herr Dr. Moritz Mustermann jun.", "C101/FirstName=Moritz"});
    row("suffix in the full name", fullName, "jun.", "sen.",
        {"C101/FullName=Herr Dr. Max Mustermann sen.", "C101/Suffix=sen."});
    row("first name before a particle", fullName, "Erika", "Erica",
        {"C102/FullName=Erica von Musterfrau", "C102/FirstName=Erica"});
    row("country in the address", business, "Deutschland", "Germany",
        {"C103/BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart\r\nGermany",
         "C103/BusinessAddressCountry=Germany"});
    row("street in the address", business, "Hauptstr.", QStringLiteral("Hauptstraße"),
        {"C103/BusinessAddress=Muster GmbH\r\nHauptstraße 1\r\n70173 Stuttgart\r\nDeutschland",
         "C103/BusinessAddressStreet=Muster GmbH\r\nHauptstraße 1"});
    // Only the last-name part is selected, yet the full name changes too because it contains the
    // last name; the salutation and title that only the full name holds stay in place.
    row("last name keeps the salutation only the full name holds", "Nachname", QStringLiteral("Lüdenscheidt"),
        "Ludenscheidt", {"C104/FullName=Herr Dr. Urs Müller-Ludenscheidt M.A.", "C104/LastName=Müller-Ludenscheidt"});
}

void TestReplaceComposite::onlyTheTouchedPartChanges()
{
    QFETCH(QString, caption);
    QFETCH(QString, find);
    QFETCH(QString, by);
    QFETCH(QStringList, changes);
    // Each row builds a fresh world, so no row sees another row's edits.
    test::ReplaceWorld w(compositeProfile());
    const QJsonObject before = w.dump();
    ReplaceRequest request;
    request.type = replaceItemType(QStringLiteral("IPM.Contact"));
    request.selectedFields = test::ReplaceWorld::fieldIndexes(QStringLiteral("IPM.Contact"), {caption});
    // The caption must resolve to exactly one field index, so a mistyped caption fails here rather
    // than selecting nothing.
    QCOMPARE(request.selectedFields.size(), 1);

    request.options = ReplaceOptions{find, by};
    UndoRecord record;
    // The count is 1 even though two fields change, because the composite and its part count as a
    // single replacement.
    QCOMPARE(ReplaceInFolders(w.frame, request, w.set({"Kontakte"}), record).replaced, 1);
    // An empty string from firstDifference means the two dumps match.
    QCOMPARE(test::firstDifference(withFields(before, changes), w.dump()), QString());

    // Swapping the search and replacement text undoes the run without using the record.
    request.options = ReplaceOptions{by, find};
    UndoRecord back;
    QCOMPARE(ReplaceInFolders(w.frame, request, w.set({"Kontakte"}), back).replaced, 1);
    QCOMPARE(test::firstDifference(before, w.dump()), QString());
}

QTEST_GUILESS_MAIN(TestReplaceComposite)
#include "tst_replacecomposite.moc"
