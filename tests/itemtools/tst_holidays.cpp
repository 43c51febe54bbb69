/*
 * Tests the school-holiday feature: inserting holiday appointments from a reference database into
 * ticked calendar folders, and the dialog that picks country and state. Each test builds a fresh
 * World, which is a test environment whose mail profile holds two appointment folders and one
 * contacts folder, plus a reference database built from the CSV tables beside this file. Message
 * boxes are recorded, and their answers are queued in advance with answerWith. Tests compare the
 * prompts shown (buttons value, title, text) and then the stored appointments. The last two tests
 * instead read the database in the data directory and check its content.
 */
#include "itemtools/frmHoliday.h"
#include "platform/core/PlatformError.h"
#include "platform/mailstore/Application.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/Items.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/mailstore/ProfileDb.h"
#include "platform/refdb/Builder.h"
#include "platform/refdb/Database.h"
#include "shell/FolderStructureFunctions.h"
#include "shell/SharedFolder.h"
#include "support/RecordingRunView.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kw;
using namespace kw::itemtools;

namespace {

// How open() decides what the dialog's activation callback returns: the ticked "Kalender" folder,
// or the folder functions' own answer, with or without the contacts folder opened as shared first.
enum class Load { TickedCalendar, NothingSelected, SharedContacts };

// A profile with the calendars "Kalender" and "Ferien" and a contacts folder;
// the frozen tables of refdb/ as the program folder's reference database.
struct World
{
    // Members are initialised in declaration order, so env must come first: structure, folders and
    // refdb() all read from it.
    test::TestEnv env;
    FolderStructure structure{env.settings, env.messages, env.mailProfile};
    SharedFolder shared;
    FolderFunctions folders{structure, shared, env.messages, env.mailProfile};
    mailstore::NameSpacePtr ns;
    // Gets only the path here. The constructor body builds the file at that path afterwards, and
    // later tests delete or overwrite that file and still expect the errors to come from it.
    refdb::Database database{refdb()};

    World()
    {
        const QString dir = QStringLiteral(KW_SOURCE_DIR "/tests/itemtools/refdb/");
        // The schema plus the two holiday tables from this test folder. Their rows (BW, BY, AG,
        // T1, T2, ...) are what the expected subjects and errors in the tests are built from.
        refdb::buildDatabase(QStringLiteral(KW_SOURCE_DIR "/data/refdb/schema.sql"),
                             {dir + "T_Holidays.csv", dir + "T_HolidaysDes.csv"}, refdb());
        const mailstore::ProfileDbPtr db = mailstore::ProfileDb::open(env.profileFile(), false);
        // One store with two appointment folders and a contacts folder. folder() looks all three
        // up under this store.
        const mailstore::FolderRecord store = db->addStore(QStringLiteral("Testspeicher"), true);
        for (const char *name : {"Kalender", "Ferien"})
            db->addFolder(store, name, QStringLiteral("IPF.Appointment"), QStringLiteral("IPM.Appointment"));
        db->addFolder(store, QStringLiteral("Kontakte"), QStringLiteral("IPF.Contact"), QStringLiteral("IPM.Contact"));
        // Taken only after the folders are added, so the namespace sees them.
        ns = env.mailProfile.mapiNamespace();
    }
    QString refdb() const { return env.programFolder() + QStringLiteral("/KontorwerkPub.db"); }
    test::RecordingRunView view;
    holidays::HolidayServices services(std::function<WorkingSet(const QString &)> activated = {})
    {
        // The run view is recorded. The activation callback is empty unless open() supplies one.
        return {{env.settings, env.messages, view, {}, std::move(activated)}, database, ns};
    }
    // Resolves the name under the namespace's first top-level folder, where the constructor's
    // store is expected.
    mailstore::FolderPtr folder(const QString &name) { return ns->Folders()->Item(1)->Folders()->Item(name); }
    WorkingSet ticked(const QStringList &names) { return test::workingSetOf(ns, names); }
    // "Subject|Start|End" of each item; every item must carry the fixed fields.
    QStringList appointments(const QString &name)
    {
        QStringList out;
        for (const mailstore::ItemPtr item : folder(name)->Items()) {
            // One line per item, in the order the folder's item collection returns them.
            out << item->Subject() + u'|' + item->text(u"Start") + u'|' + item->text(u"End");
            const QStringList fixed{item->text(u"AllDayEvent"), item->text(u"BusyStatus"), item->text(u"Categories"),
                                    item->text(u"ReminderSet"), item->Body()};
            // Every item must carry exactly these fixed fields. If one differs, its field line is
            // appended, so the mismatch appears in the QCOMPARE diff next to the subject.
            if (fixed.join(u'|') != QString::fromUtf8("Wahr|0|Schulferien|Falsch|Schulferien eingefügt von "
                                                     "Kontorwerk. Alle Angaben ohne Gewähr."))
                out << fixed.join(u'|');
        }
        return out;
    }
    // "buttons title prompt" of each message shown.
    QStringList shown() const
    {
        QStringList out;
        for (const ui::MessageRequest &r : env.box.shown)
            out << QStringLiteral("%1 %2 %3").arg(r.buttons).arg(r.title, r.prompt);
        return out;
    }
    std::unique_ptr<frmHoliday> open(Load load)
    {
        // The folder is opened as shared before the dialog is built, so that the activation
        // callback can report it during form load.
        if (load == Load::SharedContacts)
            shared.open(folder(QStringLiteral("Kontakte")));
        // The callback captures this, so the World must outlive the returned dialog.
        return std::make_unique<frmHoliday>(services([this, load](const QString &mode) {
            // TickedCalendar ignores the mode. The other two cases ask the folder functions for
            // the activated folders.
            return load == Load::TickedCalendar ? ticked({QStringLiteral("Kalender")})
                                                : folders.GetActivatedFolders(mode, true);
        }));
    }
};

// Expected question prompt, with the calendar name filled in. Tests answer it with 6 (yes) or 7
// (no).
QString question(const QString &folder)
{
    return QString::fromUtf8("36 Frage? Es befinden sich bereits Schulferien im Kalender-Ordner %1.\r\n"
                             "Möchten Sie die Schulferien ein weiteres Mal hinzufügen?").arg(folder);
}
// Only the start of an error prompt is fixed. The text after "Nr.: 1301 / " depends on the
// failure, so comparePrefixes checks prefixes only.
QString error(int place)
{
    return QString::fromUtf8("16 Fehler! Bei der Programmausführung ist folgender Fehler aufgetreten:\r\n"
                             "Nr.: %1 / ").arg(place);
}
// Also a prefix, because the wording after the count differs. For a single appointment the row for
// AG expects " hinzu" directly after it.
QString done(int count)
{
    return QStringLiteral("64 Info! %1 Schulferien-Termin").arg(count);
}

void comparePrefixes(const QStringList &actual, const QStringList &prefixes)
{
    // Sizes must match first, so an extra or missing message fails even if every shown prefix
    // matches.
    QCOMPARE(actual.size(), prefixes.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(actual.at(i).startsWith(prefixes.at(i)), qPrintable(actual.at(i)));
}

QStringList listOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// QTest runs each slot with the rows that its _data slot of the same name adds.
class TestHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insert_data();
    void insert();
    void alreadyThereLooksAtTheFirstPeriod_data();
    void alreadyThereLooksAtTheFirstPeriod();
    void formLoad_data();
    void formLoad();
    void formControls();
    void brokenPeriodIsNamedInTheLog_data();
    void brokenPeriodIsNamedInTheLog();
    void statesInGermanOrder();
    void unusableDatabaseIsNamedInGerman_data();
    void unusableDatabaseIsNamedInGerman();
    void shippedTables_data();
    void shippedTables();
    void shippedPeriods_data();
    void shippedPeriods();
};

// Inserts into both calendars; `before` got the set once already.
void TestHolidays::insert_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("dropDatabase");
    QTest::addColumn<QStringList>("prompts"); // the start of each message
    QTest::addColumn<QStringList>("kalender");
    QTest::addColumn<int>("ferien"); // items
    // Subjects and dates as appointments() renders them. In the first row BW's two periods go into
    // each of the two calendars, hence done(4).
    const QStringList bw{"Weihnachtsferien 2026/27 (BW)|23.12.2026|10.01.2027",
                         "Osterferien 2027 (BW)|25.03.2027|04.04.2027"};
    const QStringList by{"Winterferien 2027 (BY)|08.02.2027|13.02.2027", "Osterferien 2027 (BY)|22.03.2027|03.04.2027"};
    const QStringList ag{"Sportferien 'Fasnacht' 2027 (AG)|30.01.2027|15.02.2027"};
    // before names the calendars that get one insert before the measured one, so that the
    // duplicate question comes up for them.
    const QStringList fresh, nothing, k{"Kalender"}, kf{"Kalender", "Ferien"};
    const QString askK = question("Kalender"), askF = question("Ferien"), err = error(1301);
    const QString choose = QString::fromUtf8("64 Info! Bitte wählen Sie zuerst ein Bundesland.");
    // Answers queued before the measured insert: 6 for yes, 7 for no, empty when no question is
    // expected.
    const QList<int> none, no{7}, yes{6};
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    using L = QStringList;
    row("first insert: NULL From skipped, all-day to the day after To")
        << "BW" << "DE" << fresh << none << false << L{done(4)} << bw << 2;
    // Kalender already has BW and gets No. Ferien is still empty, so it is not asked about and
    // gets 2 items, hence done(2).
    row("No leaves the calendar unchanged") << "BW" << "DE" << k << no << false << L{askK, done(2)} << bw << 2;
    row("Yes inserts again") << "BW" << "DE" << k << yes << false << L{askK, done(4)} << bw + bw << 2;
    // Yes for Kalender doubles it to 4 items, and No keeps Ferien at 2. Only the 2 new ones are
    // counted.
    row("second calendar declined")
        << "BW" << "DE" << kf << QList<int>{6, 7} << false << L{askK, askF, done(2)} << bw + bw << 2;
    // When both are declined nothing is added, and no done message follows the two questions.
    row("both declined: no closing message")
        << "BW" << "DE" << kf << QList<int>{7, 7} << false << L{askK, askF} << bw << 2;
    row("row without period 2 asks too; Friday ends Saturday") << "BY" << "DE" << k << no << false << L{askK, done(2)} << by << 2;
    row("apostrophe in the subject and its search")
        << "AG" << "CH" << k << no << false << L{askK, done(1) + " hinzu"} << ag << 1;
    row("database missing") << "BW" << "DE" << fresh << none << true << L{err} << nothing << 0;
    row("no state chosen") << "" << "DE" << fresh << none << false << L{choose} << nothing << 0;
    // A state containing quotes must give the same prompt as an empty state and insert nothing.
    row("apostrophe in the state") << "BW' OR ''='" << "DE" << fresh << none << false << L{choose} << nothing << 0;
    row("From without To: nothing inserted") << "T1" << "ZZ" << fresh << none << false << L{err} << nothing << 0;
    // All periods of the row are checked before any insert. So a bad third period for T2 still
    // leaves both calendars empty.
    row("To before From in a later period: refused before the first insert")
        << "T2" << "ZZ" << fresh << none << false << L{err} << nothing << 0;
}

void TestHolidays::insert()
{
    QFETCH(QString, state);
    QFETCH(QString, country);
    QFETCH(QStringList, before);
    QFETCH(QList<int>, answers);
    QFETCH(bool, dropDatabase);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, kalender);
    QFETCH(int, ferien);
    World w;
    holidays::HolidayServices services = w.services();
    // The setup insert may show messages; they are cleared next so that only the measured call's
    // prompts are compared.
    if (!before.isEmpty())
        holidays::InsertHolidays(services, w.ticked(before), state, country);
    w.env.box.shown.clear();
    for (int answer : answers)
        w.env.box.answerWith(answer);
    // The file is removed after World built it, so the insert meets a missing database at run time
    // and reports 1301.
    if (dropDatabase)
        QVERIFY(QFile::remove(w.refdb()));
    holidays::InsertHolidays(services, w.ticked({"Kalender", "Ferien"}), state, country);
    comparePrefixes(w.shown(), prompts);
    QCOMPARE(w.appointments("Kalender"), kalender);
    QCOMPARE(w.appointments("Ferien").size(), ferien);
}

void TestHolidays::alreadyThereLooksAtTheFirstPeriod_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("present"); // the subject of an appointment in the calendar already
    QTest::addColumn<bool>("asked");
    // Only the subject of the state's first period is searched. An appointment matching a later
    // period does not trigger the question.
    QTest::newRow("first period there") << "BW" << "Weihnachtsferien 2026/27 (BW)" << true;
    QTest::newRow("only the last period there") << "BW" << "Osterferien 2027 (BW)" << false;
    QTest::newRow("row without period 2: its first period there") << "BY" << "Winterferien 2027 (BY)" << true;
    QTest::newRow("row without period 2: only its last period there") << "BY" << "Osterferien 2027 (BY)" << false;
}

// Answered No, a calendar the question was asked for stays as it was.
void TestHolidays::alreadyThereLooksAtTheFirstPeriod()
{
    QFETCH(QString, state);
    QFETCH(QString, present);
    QFETCH(bool, asked);
    World w;
    const mailstore::ItemPtr item = w.folder("Kalender")->Items()->Add();
    item->setSubject(present);
    item->Save();
    // A canonical dump of the whole profile, so a No answer must leave every folder and item
    // unchanged, not just the item count.
    const auto dump = [&w] {
        return mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(w.env.profileFile()));
    };
    const QByteArray before = dump();
    w.env.box.answerWith(ui::answer::No);
    holidays::HolidayServices services = w.services();
    holidays::InsertHolidays(services, w.ticked({"Kalender"}), state, "DE");

    // If no question is asked the answer stays unused, and both periods are inserted: 1 existing
    // item plus 2 makes the 3 checked below.
    comparePrefixes(w.shown(), {asked ? question("Kalender") : done(2)});
    if (asked)
        QCOMPARE(dump(), before);
    else
        QCOMPARE(w.folder("Kalender")->Items()->Count(), 3);
}

void TestHolidays::formLoad_data()
{
    QTest::addColumn<Load>("load");
    QTest::addColumn<bool>("dropDatabase");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("prompts");
    const QStringList de{"BW", "BY", "SN"};
    QTest::newRow("ticked calendar") << Load::TickedCalendar << false << true << de << QStringList();
    // Nothing selected disables the insert button, but the state list is still loaded.
    QTest::newRow("nothing selected: list still filled")
        << Load::NothingSelected << false << false << de << QStringList();
    QTest::newRow("shared contacts folder refused")
        << Load::SharedContacts << false << false << de
        << QStringList{QString::fromUtf8("48 Hinweis! Bitte wählen Sie für diese Funktion ausschließlich "
                                         "Kalender-Ordner aus.")};
    // A missing database reports 1302 at form load and leaves the state list empty, while the
    // button stays enabled.
    QTest::newRow("database missing")
        << Load::TickedCalendar << true << true << QStringList() << QStringList{error(1302)};
}

void TestHolidays::formLoad()
{
    QFETCH(Load, load);
    QFETCH(bool, dropDatabase);
    QFETCH(bool, enabled);
    QFETCH(QStringList, states);
    QFETCH(QStringList, prompts);
    World w;
    if (dropDatabase)
        QVERIFY(QFile::remove(w.refdb()));
    const auto dialog = w.open(load);
    QCOMPARE(dialog->controls().cmdEinfuegen->isEnabled(), enabled);
    QCOMPARE(listOf(dialog->controls().txtState), states);
    // No state is preselected in any row, so an insert without a choice gets the "choose a state"
    // prompt.
    QCOMPARE(dialog->controls().txtState->currentText(), QString());
    comparePrefixes(w.shown(), prompts);
}

// Object names, help, and what the country box and the button start.
void TestHolidays::formControls()
{
    World w;
    const auto dialog = w.open(Load::TickedCalendar);
    frmHolidayUi &ui = dialog->controls();
    const QList<QObject *> controls{dialog.get(), ui.sevFrame2, ui.txtCountry, ui.sevFrame1,
                                    ui.txtState,  ui.cmdEinfuegen, ui.sevLabel1};
    QStringList names;
    for (QObject *control : controls)
        names << control->objectName();
    // The object name of the insert button is spelled with an umlaut, unlike its member name. The
    // help page lookup below uses the dialog's object name.
    QCOMPARE(names.join(' '),
             QString::fromUtf8("frmHoliday sevFrame2 txtCountry sevFrame1 txtState cmdEinfügen sevLabel1"));
    QCOMPARE(listOf(ui.txtCountry), QStringList({"DE", "CH"}));

    QVERIFY(QFile::exists(QStringLiteral(KW_SOURCE_DIR "/data/help/%1.html").arg(dialog->objectName())));

    // Index 1 is CH, as listed above, and selecting it reloads the states.
    ui.txtCountry->setCurrentIndex(1);
    QCOMPARE(listOf(ui.txtState), QStringList({"AG", "BE", "ZH"}));
    // Quotes in the country give an empty state list, and lowercase "de" gives the German list.
    // The country text therefore has to match the table values without regard to case.
    ui.txtCountry->setEditText(QStringLiteral("DE' OR ''='"));
    QCOMPARE(listOf(ui.txtState), QStringList());
    ui.txtCountry->setEditText(QStringLiteral("de"));
    QCOMPARE(listOf(ui.txtState), QStringList({"BW", "BY", "SN"}));
    ui.txtState->setCurrentIndex(0);
    // A real click on the button, with BW chosen, inserts BW's 2 periods into the ticked Kalender.
    QTest::mouseClick(ui.cmdEinfuegen, Qt::LeftButton);
    QCOMPARE(w.appointments("Kalender").size(), 2);
    comparePrefixes(w.shown(), {done(2)});
}

// A broken period is reported like a missing end: 1301, its columns in the log.
void TestHolidays::brokenPeriodIsNamedInTheLog_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no end") << "T1" << QString::fromUtf8("Err. No.: 13, Err. Des.: To2 ist kein Datum: \"\"");
    QTest::newRow("end before start")
        << "T2" << QString::fromUtf8("Err. No.: 13, Err. Des.: To3 liegt vor From3: \"2027-02-02\"");
}

void TestHolidays::brokenPeriodIsNamedInTheLog()
{
    QFETCH(QString, state);
    QFETCH(QString, logged);
    World w;
    holidays::HolidayServices services = w.services();
    // InsertHolidays returns 0 for both broken rows. The log names the failing column with its
    // period number and value, while the box carries 1301 followed by 13.
    QCOMPARE(holidays::InsertHolidays(services, w.ticked({"Kalender"}), state, "ZZ"), 0);
    QVERIFY2(w.env.errorLog().contains(logged), qPrintable(w.env.errorLog()));
    QCOMPARE(w.env.box.shown.size(), 1);
    QVERIFY(w.env.box.shown.first().prompt.contains(QStringLiteral("Nr.: 1301 / 13, ")));
}

// Typed into the country box as a person would; umlauts sort with their base
// letters, not after "Z" as their code points would.
void TestHolidays::statesInGermanOrder()
{
    World w;
    const auto dialog = w.open(Load::TickedCalendar);
    frmHolidayUi &ui = dialog->controls();
    // Selecting all first makes the typed "XX" replace the current country instead of being
    // appended to it.
    ui.txtCountry->lineEdit()->selectAll();
    QTest::keyClicks(ui.txtCountry->lineEdit(), QStringLiteral("XX"));
    QCOMPARE(listOf(ui.txtState), QString::fromUtf8("Baden-Württemberg Oberösterreich Österreich Thüringen "
                                                    "Überlingen Zürich").split(u' '));
    // Loading states for XX shows no message at all.
    QVERIFY(w.env.box.shown.isEmpty());
}

// The box names the file in German; SQLite's own text is in the log only.
void TestHolidays::unusableDatabaseIsNamedInGerman_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("insert"); // else the state list of the opening dialog
    QTest::addColumn<QString>("sqlite");
    // An empty file opens but has no tables. Eight kilobytes of 'x' is rejected as a whole by
    // SQLite. Both cases must give the same German prompt.
    QTest::newRow("empty file, insert") << QByteArray("") << true << "no such table";
    QTest::newRow("empty file, state list") << QByteArray("") << false << "no such table";
    QTest::newRow("not a database, insert") << QByteArray(8192, 'x') << true << "file is not a database";
    QTest::newRow("not a database, state list") << QByteArray(8192, 'x') << false << "file is not a database";
}

void TestHolidays::unusableDatabaseIsNamedInGerman()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, insert);
    QFETCH(QString, sqlite);
    World w;
    QFile file(w.refdb());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    if (insert) {
        holidays::HolidayServices services = w.services();
        holidays::InsertHolidays(services, w.ticked({"Kalender"}), "BW", "DE");
    } else {
        // Form load reads the state list, which reports 1302. The insert path reports 1301.
        w.open(Load::TickedCalendar);
    }
    const QString said = QString::fromUtf8("Nr.: %1 / %2, Die Referenzdatenbank \"%3\" ist beschädigt oder "
                                           "unvollständig.\r\n")
                             .arg(insert ? 1301 : 1302)
                             .arg(errors::kDatabase)
                             .arg(w.refdb());
    QCOMPARE(w.env.box.shown.size(), 1);
    const QString prompt = w.env.box.shown.first().prompt;
    // The prompt names the database path and error kDatabase, and must not contain SQLite's own
    // text. That text has to be in the log instead.
    QVERIFY2(prompt.contains(said) && !prompt.contains(sqlite), qPrintable(prompt));
    QVERIFY2(w.env.errorLog().contains(sqlite), qPrintable(w.env.errorLog()));
    QCOMPARE(w.appointments("Kalender"), QStringList());
}

// The tables the build ships, read as the dialog reads them.
void TestHolidays::shippedTables_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("states");
    QTest::newRow("the 16 German Länder") << "DE" << "BB BE BW BY HB HE HH MV NI NW RP SH SL SN ST TH";
    QTest::newRow("the cantons of the legend and FL")
        << "CH" << "AG AI AR BE BL BS FL FR GE GL GR JU LU NE NW OW SG SH SO SZ TG TI UR VD VS ZG ZH";
}

void TestHolidays::shippedTables()
{
    QFETCH(QString, country);
    QFETCH(QString, states);
    // Reads the database in the build's data directory, not the test tables that World builds.
    refdb::Database db(QStringLiteral(KW_DATA_DIR "/KontorwerkPub.db"));
    // statesOf returns the state codes in the order shown, joined by spaces.
    QCOMPARE(holidays::statesOf(db, country).join(' '), states);
    for (const QString &state : states.split(' ')) {
        const auto periods = holidays::readPeriods(db, state, country); // throws for a period without To or name
        QVERIFY2(periods && !periods->isEmpty(), qPrintable(state));
        for (const holidays::Period &p : *periods) {
            const QString where = QStringLiteral("%1 period %2").arg(state).arg(p.index);
            // A period whose end lies before its start must not be in the shipped data.
            QVERIFY2(p.from <= p.to, qPrintable(where));
            // The Friday after Ascension alone is a school-free day, not a holiday period.
            const bool fridayAfterAscension = p.from == QDate(2027, 5, 7) || p.from == QDate(2028, 5, 26);
            // A one-day period starting on either of these dates is refused. Longer periods
            // starting there are allowed.
            QVERIFY2(!(fridayAfterAscension && p.from == p.to), qPrintable(where));
        }
    }
}

// Single cells of the shipped tables: "first|last" day, or "" for none.
void TestHolidays::shippedPeriods_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("period");
    QTest::newRow("SH Pfingstferien 2027: the day after Ascension is no period") << "DE" << "SH" << 5 << "";
    QTest::newRow("SH Pfingstferien 2028: the day after Ascension is no period") << "DE" << "SH" << 11 << "";
    QTest::newRow("TH Pfingstferien 2027: the day after Ascension is no period") << "DE" << "TH" << 5 << "";
    QTest::newRow("TH Pfingstferien 2028: the day after Ascension is no period") << "DE" << "TH" << 11 << "";
    QTest::newRow("SN Pfingstferien 2028: the day after Ascension is no period") << "DE" << "SN" << 11 << "";
    QTest::newRow("SN Pfingstferien 2027 are a real period") << "DE" << "SN" << 5 << "2027-05-15|2027-05-18";
    QTest::newRow("HB Pfingstferien 2027: one day, but not after Ascension")
        << "DE" << "HB" << 5 << "2027-05-18|2027-05-18";
    QTest::newRow("ZG Weihnachtsferien 2027/28: no source gives them") << "CH" << "ZG" << 7 << "";
    QTest::newRow("ZG Sportferien 2028 from OpenHolidays") << "CH" << "ZG" << 8 << "2028-02-05|2028-02-20";
    QTest::newRow("BS Sportferien 2028: not copied from BL") << "CH" << "BS" << 8 << "";
    QTest::newRow("BL Sportferien 2028") << "CH" << "BL" << 8 << "2028-02-26|2028-03-12";
}

void TestHolidays::shippedPeriods()
{
    QFETCH(QString, country);
    QFETCH(QString, state);
    QFETCH(int, index);
    QFETCH(QString, period);
    refdb::Database shipped(QStringLiteral(KW_DATA_DIR "/KontorwerkPub.db"));
    const auto periods = holidays::readPeriods(shipped, state, country);
    QVERIFY(periods);
    QString found;
    // If several periods share the index, the last one wins. If none has it, found stays empty,
    // which is what the rows with "" expect.
    for (const holidays::Period &p : *periods) {
        if (p.index == index)
            found = p.from.toString(Qt::ISODate) + u'|' + p.to.toString(Qt::ISODate);
    }
    QCOMPARE(found, period);
}

QTEST_MAIN(TestHolidays)
#include "tst_holidays.moc"
