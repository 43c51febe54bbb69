// The telephone run and the undo, end to end on a fixture profile.
#include "contacts/ContactRunWorld.h"
#include "support/Prompts.h"

#include "contacts/telephone/TelRun.h"
#include "contacts/undo/frmUndo.h"
#include "platform/mailstore/Fixture.h"
#include "platform/refdb/Connection.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

using namespace kw;
using namespace kw::contacts::telephone;
using namespace kw::contacts::undo;

using SettingList = QList<QPair<QString, QString>>;
// Registering the pair list lets storedSettingsThatSpoilNumbersStopTheRun use it as a QTest data
// column.
Q_DECLARE_METATYPE(SettingList)

namespace {

// Title of the message box that closes a telephone run.
const QString kFertig = QStringLiteral("Fertig!");

// Sixteen plain fields: messy numbers of several kinds, one the formatter
// does not know and one already in the layout, in the run's order.
const QList<QPair<QString, QString>> kPlain = {
    {"BusinessTelephoneNumber", "(0711) 123 456-78"}, {"HomeTelephoneNumber", "089/1234567"},
    {"MobileTelephoneNumber", "0171 - 555 55 55"},    {"AssistantTelephoneNumber", "+41 44 123 45 67"},
    {"Business2TelephoneNumber", "00423 765 4321"},   {"CallbackTelephoneNumber", "765432"},
    {"CarTelephoneNumber", "+49 (30) 12345"},         {"CompanyMainTelephoneNumber", "0221 98765"},
    {"Home2TelephoneNumber", "0043 316 4711"},        {"ISDNNumber", "Tel. 0711/99-0"},
    {"OtherTelephoneNumber", "0033 1 23 45 67 89"},   {"PagerNumber", "0041 1 765 43 21"},
    {"PrimaryTelephoneNumber", "+39 06 1234"},        {"RadioTelephoneNumber", "001 212 5550100"},
    {"TelexNumber", "030-1234-56"},                   {"TTYTDDTelephoneNumber", "0 30 / 9 87"}};
// Matches kPlain index by index; e.g. "765432" is unknown and stays, "Tel. 0711/99-0" loses its
// label and becomes "+49 (711) 99-0", and "0041 1 765 43 21" maps the old Zurich code to 44.
const QStringList kPlainExpected = {
    "+49 (711) 123456-78", "+49 (89) 1234567",  "+49 (171) 5555555", "+41 (44) 1234567",
    "+423 7654321",        "765432",            "+49 (30) 12345",    "+49 (221) 98765",
    "+43 (316) 4711",      "+49 (711) 99-0",    "+33 (1) 23456789",  "+41 (44) 7654321",
    "+39 (06) 1234",       "+1 (212) 5550100",  "+49 (30) 1234-56",  "+49 (30) 987"};
// These three fax fields plus the sixteen plain fields make the nineteen fields used below.
const QStringList kFax = {"BusinessFaxNumber", "HomeFaxNumber", "OtherFaxNumber"};

QByteArray profileDump(test::ContactWorld &w)
{
    // A canonical JSON dump lets two states of the profile be compared byte for byte.
    return mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(w.env.profileFile()));
}

// The dump with the items of `entryIds` left out.
QByteArray profileDumpWithout(test::ContactWorld &w, const QStringList &entryIds)
{
    // Held in a std::function so the lambda can call itself for nested folders; entry IDs match
    // case-insensitively.
    const std::function<QJsonObject(QJsonObject)> prune = [&](QJsonObject folder) {
        QJsonArray items;
        for (const QJsonValue item : folder.value("items").toArray()) {
            if (!entryIds.contains(item.toObject().value("entryId").toString(), Qt::CaseInsensitive))
                items.append(item);
        }
        folder["items"] = items;
        QJsonArray folders;
        for (const QJsonValue child : folder.value("folders").toArray())
            folders.append(prune(child.toObject()));
        folder["folders"] = folders;
        return folder;
    };
    // Every store is pruned, so an item is left out wherever it lives in the folder tree.
    QJsonObject dump = mailstore::fixture::dumpProfile(w.env.profileFile());
    QJsonArray stores;
    for (const QJsonValue store : dump.value("stores").toArray())
        stores.append(prune(store.toObject()));
    dump["stores"] = stores;
    return mailstore::fixture::canonicalJson(dump);
}

// A contact with a number in each of the nineteen fields.
QString addNineteenNumbers(test::ContactWorld &w)
{
    QVariantMap fields;
    // All three fax fields get the same number with an extension; the returned entry ID names the
    // new contact.
    for (const QString &fax : kFax)
        fields[fax] = "0711 123456-9";
    for (const auto &[name, number] : kPlain)
        fields[name] = number;
    return w.add(fields);
}

} // namespace

class TestTelRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nineteenFieldsRunOnceAndUndoByteForByte_data();
    void nineteenFieldsRunOnceAndUndoByteForByte();
    void hideFaxTextThatIsNoNumberCountsAsNo_data();
    void hideFaxTextThatIsNoNumberCountsAsNo();
    void undoKindsAreIndependent_data();
    void undoKindsAreIndependent();
    void countryFilterTakesAnApostrophe();
    void failedSaveEndsTheRunAndKeepsEarlierContacts();
    void unusableDatabaseEndsTheRunBeforeAnyContact_data();
    void unusableDatabaseEndsTheRunBeforeAnyContact();
    void formatterFailureLeavesTheFieldAsItWas();
    void textsThatAreNotOneNumberStayAndAreLogged();
    void storedSettingsThatSpoilNumbersStopTheRun_data();
    void storedSettingsThatSpoilNumbersStopTheRun();
    void missingTableIsReportedOnceNotPerNumber_data();
    void missingTableIsReportedOnceNotPerNumber();
};

void TestTelRun::nineteenFieldsRunOnceAndUndoByteForByte_data()
{
    QTest::addColumn<QString>("hideFax");
    QTest::addColumn<QStringList>("faxIn");
    QTest::addColumn<QStringList>("faxOut");
    // Recognised number, number the formatter does not know, prefix and formatted number.
    QTest::newRow("HideFax on: prefix added, kept, formatted number with prefix left alone")
        << "1" << QStringList{"0711 123456", "765432", "Fax: +49 (711) 123456"}
        << QStringList{"Fax: +49 (711) 123456", "Fax: 765432", "Fax: +49 (711) 123456"};
    // With HideFax off, "Fax: " is removed even from the unknown "765432", which otherwise stays
    // as it is.
    QTest::newRow("HideFax off: prefix dropped from known and unknown numbers")
        << "0" << QStringList{"Fax: 0711 123456", "Fax: 765432", "+49 (711) 123456"}
        << QStringList{"+49 (711) 123456", "765432", "+49 (711) 123456"};
}

void TestTelRun::nineteenFieldsRunOnceAndUndoByteForByte()
{
    QFETCH(QString, hideFax);
    QFETCH(QStringList, faxIn);
    QFETCH(QStringList, faxOut);
    test::ContactWorld w;
    w.set("HideFax", hideFax);
    QVariantMap fields;
    QMap<QString, QString> expected;
    for (int i = 0; i < kFax.size(); ++i) {
        fields[kFax[i]] = faxIn[i];
        expected[kFax[i]] = faxOut[i];
    }
    for (int i = 0; i < kPlain.size(); ++i) {
        fields[kPlain[i].first] = kPlain[i].second;
        expected[kPlain[i].first] = kPlainExpected[i];
    }
    // A distribution list counts in the item total (3) but is not a contact, so the first status
    // names item 2 of 3.
    w.add({{"Subject", "Verteiler"}}, mailstore::itemclass::DistList);
    // Already formatted; with HideFax on, its bare fax number gains the prefix, so this contact
    // changes too and the run's count becomes 2 instead of 1.
    const QString done = w.add({{"BusinessTelephoneNumber", "+49 (711) 123456"}, {"HomeFaxNumber", "765432"}});
    const QString id = w.add(fields);
    auto ctx = w.context();

    // The return value is the number of contacts changed.
    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), hideFax == "1" ? 2 : 1);
    QCOMPARE(w.backupCount(done), hideFax == "1" ? 1 : 0);
    QCOMPARE(w.view.maxima, QList<int>{3});
    QCOMPARE(w.view.statuses.first(), QStringLiteral("Bearbeite Kontakt 2 von 3 (Kontakte)"));
    QCOMPARE(w.view.statuses.last(), QStringLiteral("Bereit"));
    // The run opens the operation with yes and closes it with no.
    QCOMPARE(w.calls, (QStringList{"BeginEndOperation(yes)", "BeginEndOperation(no)"}));
    QCOMPARE(w.env.box.shown.size(), 1);
    QCOMPARE(lastPrompt(w.env), QString::fromUtf8("%1 Kontakt(e) geändert.").arg(hideFax == "1" ? 2 : 1));
    QCOMPARE(w.env.box.shown.last().title, kFertig);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString before = fields[it.key()].toString();
        QCOMPARE(w.field(id, it.key()), it.value());
        // A backup exactly where the field changed, holding the old text.
        QCOMPARE(w.backup(id, it.key()), before == it.value() ? QString() : before);
    }

    // Nothing is left to change: any save would fail and end the run.
    mailstore::faults::failSave(QString(), 1);
    // A result of 0 shows the second run saved nothing, since the armed fault would otherwise end
    // it with -1.
    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), 0);
    QCOMPARE(lastPrompt(w.env), QString::fromUtf8("0 Kontakt(e) geändert."));
    // Disarms the fault so the undo's saves below succeed.
    mailstore::faults::reset();

    // Undoing the Telephone kind must restore something after the run.
    QVERIFY(UndoFunctions::UndoContactFields(ctx, QStringLiteral("Telephone")) > 0);
    QCOMPARE(w.view.maxima.last(), 3); // the working set's item total
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        QCOMPARE(w.field(id, it.key()), it.value().toString());
    // Undo removes the backups it restored from.
    QCOMPARE(w.backupCount(id), 0);
    // A second undo finds no backups, restores nothing and says so.
    QCOMPARE(UndoFunctions::UndoContactFields(ctx, QStringLiteral("Telephone")), 0);
    QCOMPARE(lastPrompt(w.env), QStringLiteral("Telefonnummern bei 0 Kontakten wiederhergestellt."));
}

void TestTelRun::hideFaxTextThatIsNoNumberCountsAsNo_data()
{
    QTest::addColumn<QString>("hideFax"); // as written into the settings file by hand
    QTest::addColumn<bool>("hidden");
    QTest::newRow("German yes") << "ja" << false;
    QTest::newRow("German true") << "Wahr" << false;
    QTest::newRow("digit and letter") << "1x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one") << "1" << true;
    // Surrounding blanks are ignored and any non-zero number counts as on; "1x", words and the
    // empty text count as off.
    QTest::newRow("one between blanks") << " 1 " << true;
    QTest::newRow("another number") << "2" << true;
}

// A formatted fax number without the prefix: only hiding changes it.
void TestTelRun::hideFaxTextThatIsNoNumberCountsAsNo()
{
    QFETCH(QString, hideFax);
    QFETCH(bool, hidden);
    test::ContactWorld w;
    w.set("HideFax", hideFax);
    const QString id = w.add({{"BusinessFaxNumber", "+49 (711) 123456"}});
    const QByteArray before = profileDump(w);
    auto ctx = w.context();

    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), hidden ? 1 : 0);
    QCOMPARE(lastPrompt(w.env), QString::fromUtf8("%1 Kontakt(e) geändert.").arg(hidden ? 1 : 0));
    if (hidden) {
        QCOMPARE(w.field(id, "BusinessFaxNumber"), QStringLiteral("Fax: +49 (711) 123456"));
        QCOMPARE(w.backup(id, "BusinessFaxNumber"), QStringLiteral("+49 (711) 123456"));
    } else {
        // When nothing is hidden the profile stays byte-identical, so no backup is written either.
        QCOMPARE(profileDump(w), before);
    }
}

void TestTelRun::undoKindsAreIndependent_data()
{
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("numbers");
    QTest::newRow("names only") << true << false;
    QTest::newRow("numbers only") << false << true;
    QTest::newRow("both, names first") << true << true;
}

// The name run changed the names of a contact whose full name holds a
// salutation that no name part holds; the telephone run changed a number.
void TestTelRun::undoKindsAreIndependent()
{
    QFETCH(bool, names);
    QFETCH(bool, numbers);
    test::ContactWorld w;
    // The texts before the name run; Fullname and Subject still held the salutation or suffix that
    // the current fields lack.
    const QMap<QString, QString> nameBackups = {
        {"Fullname", "Herr Josef Zimmermann sen."}, {"FirstName", "Josef"}, {"MiddleName", ""},
        {"LastName", "Zimmermann"}, {"Suffix", "sen."}, {"Title", ""}, {"FileAs", "Zimmermann, Josef"},
        {"Subject", "Josef Zimmermann sen."}, {"CompanyName", ""}};
    QVariantMap fields = {{"Fullname", "Josef Zimmermann"}, {"FirstName", "Josef"}, {"LastName", "Zimmermann"},
                          {"FileAs", "Zimmermann, Josef"}, {"Subject", "Josef Zimmermann"},
                          {"CompanyName", "Zimmermann GmbH"}, {"BusinessTelephoneNumber", "+49 (711) 1"},
                          {"user:KW Backup BusinessTelephoneNumber", "0711/1"}};
    // Backups are user properties named "user:KW Backup " followed by the field name.
    for (auto it = nameBackups.cbegin(); it != nameBackups.cend(); ++it)
        fields["user:KW Backup " + it.key()] = it.value();
    const QString id = w.add(fields);

    // The dialog calls this callback once per checked kind with that kind's name, and each call
    // gets a fresh context.
    frmUndo dialog([&w](const QString &kind) {
        auto ctx = w.context();
        UndoFunctions::UndoContactFields(ctx, kind);
    });
    dialog.controls().chkName->setChecked(names);
    dialog.controls().chkTel->setChecked(numbers);
    // With both boxes checked, names are undone before numbers, as the expected prompt order
    // shows.
    dialog.cmdUndo_Click();

    QStringList prompts;
    if (names)
        prompts << "Namen bei 1 Kontakten wiederhergestellt.";
    if (numbers)
        prompts << "Telefonnummern bei 1 Kontakten wiederhergestellt.";
    QCOMPARE(w.env.box.prompts(), prompts);
    for (auto it = nameBackups.cbegin(); it != nameBackups.cend(); ++it) {
        // Undone name fields take their backup text and lose the backup; otherwise field and
        // backup stay untouched.
        QCOMPARE(w.field(id, it.key()), names ? it.value() : fields.value(it.key()).toString());
        QCOMPARE(w.backup(id, it.key()).isNull(), names);
    }
    // The telephone backup is restored only when numbers are checked, whatever happens to the
    // names.
    QCOMPARE(w.field(id, "BusinessTelephoneNumber"), QString(numbers ? "0711/1" : "+49 (711) 1"));
    QCOMPARE(w.backup(id, "BusinessTelephoneNumber").isNull(), numbers);
}

void TestTelRun::countryFilterTakesAnApostrophe()
{
    test::ContactWorld w;
    w.set("FilterTel", "1");
    // With the country filter on, only contacts in the named country are worked on.
    w.set("CountryFilter", "1");
    w.set("CountryFilterText", QString::fromUtf8("Côte d'Ivoire"));
    // The apostrophe in the country name must match, and an address country in the Other address
    // also counts.
    const QString inside = w.add({{"OtherAddressCountry", QString::fromUtf8("Côte d'Ivoire")}, {"PagerNumber", "0711 5"}});
    const QString outside = w.add({{"BusinessAddressCountry", "Deutschland"}, {"PagerNumber", "0711 6"}});
    auto ctx = w.context();

    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), 1);
    QCOMPARE(w.field(inside, "PagerNumber"), QStringLiteral("+49 (711) 5"));
    QCOMPARE(w.field(outside, "PagerNumber"), QStringLiteral("0711 6"));
    // The item total is 1, so the filter is applied before the run counts its working set.
    QCOMPARE(w.view.maxima, QList<int>{1});
}

void TestTelRun::failedSaveEndsTheRunAndKeepsEarlierContacts()
{
    test::ContactWorld w;
    const QString first = w.add({{"HomeTelephoneNumber", "0711 1"}});
    const QString second = w.add({{"HomeTelephoneNumber", "0711 2"}});
    const QString third = w.add({{"HomeTelephoneNumber", "0711 3"}});
    // Makes the save of the second contact fail once.
    mailstore::faults::failSave(second, 1);
    auto ctx = w.context();

    // A failed save ends the run with -1 and one message carrying the error number text.
    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), -1);
    QCOMPARE(w.env.box.shown.size(), 1);
    QVERIFY(lastPrompt(w.env).contains(QStringLiteral("Nr.: 802 /")));
    // The first contact was saved before the failure and keeps both its new number and its backup.
    QCOMPARE(w.field(first, "HomeTelephoneNumber"), QStringLiteral("+49 (711) 1"));
    QCOMPARE(w.backup(first, "HomeTelephoneNumber"), QStringLiteral("0711 1"));
    // The failing contact and the one after it are untouched and have no backups.
    for (const QString &id : {second, third}) {
        QVERIFY(w.field(id, "HomeTelephoneNumber").startsWith(QLatin1String("0711 ")));
        QCOMPARE(w.backupCount(id), 0);
    }
    // Even after a failure the status returns to "Bereit", progress to 0 and the operation is
    // closed.
    QCOMPARE(w.view.statuses.last(), QStringLiteral("Bereit"));
    QCOMPARE(w.view.progress, 0);
    QCOMPARE(w.calls.last(), QStringLiteral("BeginEndOperation(no)"));
}

void TestTelRun::unusableDatabaseEndsTheRunBeforeAnyContact_data()
{
    // An empty value means the file is only deleted, not replaced.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    // Enough plain text that the file is not mistaken for an empty database.
    QTest::newRow("not a database") << QByteArray("kein SQLite, nur Text\n").repeated(200);
}

void TestTelRun::unusableDatabaseEndsTheRunBeforeAnyContact()
{
    QFETCH(QByteArray, content);
    test::ContactWorld w;
    const QString a = w.add({{"HomeTelephoneNumber", "0711 1"}, {"MobileTelephoneNumber", "0171 1"}});
    const QString b = w.add({{"HomeTelephoneNumber", "0711 2"}});
    // The database is removed first; a non-empty row then writes the text in its place.
    QVERIFY(QFile::remove(w.databasePath()));
    if (!content.isEmpty()) {
        QFile file(w.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    auto ctx = w.context();

    // The run ends with -1 before touching any contact, so no field changes and no backup is
    // written.
    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), -1);
    QCOMPARE(w.env.box.shown.size(), 1);
    QVERIFY(lastPrompt(w.env).contains(QStringLiteral("Nr.: 802 /")));
    QCOMPARE(w.field(a, "MobileTelephoneNumber"), QStringLiteral("0171 1"));
    QCOMPARE(w.backupCount(a) + w.backupCount(b), 0);
}

// The area table is gone: the run finds it before any contact, reports it
// once (not once per number) and leaves every field, fax prefix included,
// as it was.
void TestTelRun::formatterFailureLeavesTheFieldAsItWas()
{
    test::ContactWorld w;
    {
        // The block closes the connection before the run opens the database itself.
        refdb::Connection db = refdb::Connection::Open(w.databasePath(), refdb::Connection::Mode::ReadWrite);
        db.Execute(QStringLiteral("DROP TABLE T_CountryAndAreaCodes"));
    }
    const QString id = w.add({{"BusinessFaxNumber", "Fax: 0711 123456"}});
    auto ctx = w.context();

    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), -1);
    // The fax prefix is kept even though the field would otherwise lose it.
    QCOMPARE(w.field(id, "BusinessFaxNumber"), QStringLiteral("Fax: 0711 123456"));
    QCOMPARE(w.backupCount(id), 0);
    QCOMPARE(w.env.box.shown.size(), 1);
    // Only the first prompt is checked: the one box shown names the error number text.
    QVERIFY(w.env.box.prompts().first().contains(QStringLiteral("Nr.: 802 /")));
}

// Texts whose digits alone would make another number stay byte for byte and
// are named in the error log, in one entry, without a message of their own;
// the numbers beside them are formatted as before.
void TestTelRun::textsThatAreNotOneNumberStayAndAreLogged()
{
    test::ContactWorld w;
    w.set("HideFax", "1");
    // Each text has digits that could form a number but carries extra words, a second number or
    // letters; the fax entry also carries the prefix that HideFax would keep.
    const QMap<QString, QString> bad = {{"BusinessTelephoneNumber", "0711 123456 ext. 12"},
                                        {"HomeTelephoneNumber", "+49 711 123456;ext=5"},
                                        {"MobileTelephoneNumber", "0711-123456 oder 0711-654321"},
                                        {"AssistantTelephoneNumber", "0711-FLOWERS"},
                                        {"Business2TelephoneNumber", "+49711"},
                                        {"CallbackTelephoneNumber", "0711 123456; 089 654321"},
                                        {"OtherTelephoneNumber", "+1 (212) 555-0187 Durchwahl 12 nach 18 Uhr"},
                                        {"BusinessFaxNumber", "Fax: 0711 123456 App. 9"}};
    // FileAs is the name the log entries use for the contact.
    QVariantMap fields = {{"FileAs", "Muster, Anna"}};
    for (auto it = bad.cbegin(); it != bad.cend(); ++it)
        fields[it.key()] = it.value();
    const QString onlyBad = w.add(fields);
    // Beside a bad pager text, this contact has one number to format and one already formatted.
    const QString mixed = w.add({{"FileAs", "Beispiel, Bernd"},
                                 {"HomeTelephoneNumber", "0711 123456"},
                                 {"PagerNumber", "089 1234 privat"},
                                 {"CarTelephoneNumber", "+49 (30) 12345"}});
    // Leaving the mixed contact out lets everything else be compared byte for byte after the run.
    const QByteArray before = profileDumpWithout(w, {mixed});
    auto ctx = w.context();

    // Only the mixed contact changed, and the single prompt is the closing count: bad texts raise
    // no message.
    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), 1);
    QCOMPARE(w.env.box.prompts(), QStringList{QString::fromUtf8("1 Kontakt(e) geändert.")});
    QCOMPARE(profileDumpWithout(w, {mixed}), before);
    QCOMPARE(w.field(mixed, "HomeTelephoneNumber"), QStringLiteral("+49 (711) 123456"));
    QCOMPARE(w.field(mixed, "PagerNumber"), QStringLiteral("089 1234 privat"));
    QCOMPARE(w.field(mixed, "CarTelephoneNumber"), QStringLiteral("+49 (30) 12345"));
    // One backup, for the home number that was formatted.
    QCOMPARE(w.backupCount(mixed), 1);

    const QString log = w.env.errorLog();
    // One log entry per run, however many texts it names.
    QCOMPARE(log.count(QStringLiteral("Sub: StandardizeContactTelNumbers")), 1);
    for (auto it = bad.cbegin(); it != bad.cend(); ++it) {
        const QString line = QStringLiteral("Ordner \"Kontakte\", Kontakt \"Muster, Anna\", %1: \"%2\": Der Text "
                                            "ist keine einzelne Rufnummer.")
                                 .arg(it.key(), it.value());
        QVERIFY2(log.contains(line), qPrintable(line));
    }
    QVERIFY(log.contains(QStringLiteral("Kontakt \"Beispiel, Bernd\", PagerNumber: \"089 1234 privat\"")));
    // Eight lines for the first contact plus one for the pager text: bad.size() + 1 == 9.
    QCOMPARE(log.count(QStringLiteral("keine einzelne Rufnummer")), bad.size() + 1);

    // A second run changes nothing; it names the texts again.
    const QByteArray after = profileDump(w);
    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), 0);
    QCOMPARE(profileDump(w), after);
    // The second run writes its own log entry, making two headers.
    QCOMPARE(w.env.errorLog().count(QStringLiteral("Sub: StandardizeContactTelNumbers")), 2);
}

void TestTelRun::storedSettingsThatSpoilNumbersStopTheRun_data()
{
    QTest::addColumn<SettingList>("settings"); // written into the settings file, not through a dialog
    // The setting the one message names; the check below accepts it in brackets or between blanks.
    QTest::addColumn<QString>("named");        // the setting the one message names
    QTest::newRow("'3' before the extension gives wrong digits")
        << SettingList{{"DurchwahlTrennOut", "3"}} << "DurchwahlTrennOut";
    QTest::newRow("'/' written, '-' recognised") << SettingList{{"DurchwahlTrennOut", "/"}} << "DurchwahlTrennOut";
    QTest::newRow("' (0)' without area code") << SettingList{{"VorwahlTrennOutSingle", " (0)"}}
                                                << "VorwahlTrennOutSingle";
    QTest::newRow("') 0' after the area code") << SettingList{{"VorwahlTrennOut2", ") 0"}} << "VorwahlTrennOut2";
    QTest::newRow("'(' recognised: +49 (0)89 no longer formatted") << SettingList{{"DurchwahlTrenn", "("}}
                                                                   << "DurchwahlTrenn";
    QTest::newRow("digit recognised") << SettingList{{"DurchwahlTrenn", "5"}} << "DurchwahlTrenn";
    QTest::newRow("'0' as own international prefix: national numbers read as foreign")
        << SettingList{{"IDDP", "0"}} << "IDDP";
    // A value valid on its own does not hide the bad one: only VorwahlTrennOutSingle is named.
    QTest::newRow("'/' both ways is fine, ' (0)' is not")
        << SettingList{{"DurchwahlTrenn", "/"}, {"DurchwahlTrennOut", "/"}, {"VorwahlTrennOutSingle", " (0)"}}
        << "VorwahlTrennOutSingle";
}

void TestTelRun::storedSettingsThatSpoilNumbersStopTheRun()
{
    QFETCH(SettingList, settings);
    QFETCH(QString, named);
    test::ContactWorld w;
    for (const auto &[name, value] : settings)
        w.set(name, value);
    addNineteenNumbers(w);
    // A second contact shows the stop happens before any contact, not after the first one.
    w.add({{"HomeTelephoneNumber", "0711 2"}});
    const QByteArray before = profileDump(w);
    auto ctx = w.context();

    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), -1);
    QCOMPARE(w.env.box.shown.size(), 1);
    QVERIFY2(lastPrompt(w.env).contains(u'(' + named + u')') || lastPrompt(w.env).contains(u' ' + named + u' '),
             qPrintable(lastPrompt(w.env)));
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    // The run stops before any contact is saved, leaving the profile byte-identical.
    QCOMPARE(profileDump(w), before);
    // The operation is still opened and closed around the stopped run.
    QCOMPARE(w.calls, (QStringList{"BeginEndOperation(yes)", "BeginEndOperation(no)"}));
    QCOMPARE(w.view.statuses.last(), QStringLiteral("Bereit"));
}

void TestTelRun::missingTableIsReportedOnceNotPerNumber_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("area codes") << "T_CountryAndAreaCodes";
    QTest::newRow("country codes") << "T_CountryCodes";
}

void TestTelRun::missingTableIsReportedOnceNotPerNumber()
{
    QFETCH(QString, table);
    test::ContactWorld w;
    {
        refdb::Connection db = refdb::Connection::Open(w.databasePath(), refdb::Connection::Mode::ReadWrite);
        // Either table missing must stop the run the same way.
        db.Execute(QStringLiteral("DROP TABLE ") + table);
    }
    addNineteenNumbers(w);
    const QByteArray before = profileDump(w);
    auto ctx = w.context();

    QCOMPARE(TelNrStandard::StandardizeContactTelNumbers(ctx), -1);
    // One message for the whole run, not one per number of the nineteen fields.
    QCOMPARE(w.env.box.shown.size(), 1);
    QVERIFY(lastPrompt(w.env).contains(QStringLiteral("Nr.: 802 /")));
    // Nothing in the profile changes, fax prefixes and backups included.
    QCOMPARE(profileDump(w), before);
}

QTEST_MAIN(TestTelRun)
#include "tst_telrun.moc"
