/*
 * Runs CorrectContactNames over a fixture mail profile and checks the stored result item by item.
 * World builds a profile holding one contacts folder from JSON contacts given as nine
 * "|"-separated name fields. Its run() passes the settings, message sink, recording view and a
 * swappable word source to the name run, and undoNames() runs the names undo over the same folder.
 * The tests then read back the nine fields and their "KW Backup " user properties, or dump the
 * whole profile for byte comparisons. Faults injected into the store or the word source check
 * which contacts are skipped, when the run stops, and what is reported.
 */
#include "contacts/names/ContactNameRules.h"
#include "contacts/names/CorrectContactNames.h"
#include "contacts/names/NameWordCsv.h"
#include "contacts/names/NameWordDatabase.h"
#include "contacts/undo/UndoFunctions.h"
#include "platform/core/PlatformError.h"
#include "platform/mailstore/Faults.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/MailStore.h"
#include "platform/refdb/Database.h"
#include "support/RecordingRunView.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace kw;
using namespace kw::contacts::names;
using namespace kw::contacts::undo;

namespace {

// The nine fields in ContactNameFields order, "|" between them:
// Fullname|Title|FirstName|MiddleName|LastName|Suffix|FileAs|Subject|CompanyName
QStringList nine(const QString &fields)
{
    // QStringList::value, used on the result in addContact, gives an empty string for any missing
    // field, so shorter strings are padded.
    return fields.split(u'|');
}

std::shared_ptr<const NameWordTables> fixtureTables()
{
    static const auto tables =
        std::make_shared<const NameWordTables>(loadNameWordCsvFolder(QStringLiteral(KW_TEST_FIXTURES "/names")));
    return tables;
}

// Fails the acquire calls whose numbers (from 1) are listed.
class FailingAt : public NameWordSource
{
public:
    // The numbers count acquire calls from 1.
    explicit FailingAt(QList<int> failing) : m_failing(std::move(failing)) {}
    std::shared_ptr<const NameWordTables> acquire() override
    {
        // m_calls is incremented before the lookup, so the first call is number 1. Unlisted calls
        // get the shared fixture tables.
        if (m_failing.contains(++m_calls))
            throw PlatformError(errors::kFileNotFound, QStringLiteral("Datei nicht gefunden"));
        return fixtureTables();
    }

private:
    QList<int> m_failing;
    int m_calls = 0;
};

// One contact folder on a fixture profile, the frozen name tables and a recorded main window.
struct World
{
    World()
    {
        // Fault injection is reset on construction and on destruction, so a fault armed by one
        // test cannot reach the next.
        mailstore::faults::reset();
        env.settings.InitDefaultSettings();
    }
    ~World() { mailstore::faults::reset(); }

    // Stored as given, without the mail client's name rules.
    void addContact(const QString &fields)
    {
        QJsonObject values;
        for (int k = 0; k < 9; ++k)
            values[ContactNameFields::names()[k]] = nine(fields).value(k);
        // Items are only collected here; nothing reaches the profile until create() is called.
        items.append(QJsonObject{{"class", 40}, {"fields", values}});
    }
    void create()
    {
        const QJsonObject folder{{"name", "Kontakte"}, {"defaultMessageClass", "IPM.Contact"}, {"defaultFolder", 10},
                                 {"items", items}};
        const QJsonObject store{{"name", "Testspeicher"}, {"folders", QJsonArray{folder}}};
        // create writes the profile from the items present at that moment, so every addContact
        // must come before it.
        mailstore::fixture::createProfile(env.profileFile(), QJsonObject{{"stores", QJsonArray{store}}});
    }
    int run()
    {
        // The callbacks record each busy-state switch and each folder request in calls. The folder
        // callback always returns this one contacts folder.
        NameRunContext ctx{{env.settings, env.messages, view,
                            [this](bool on) { calls << (on ? "BeginEndOperation(yes)" : "BeginEndOperation(no)"); },
                            [this](const QString &mode) {
                                calls << "GetActivatedFolders(" + mode + ")";
                                return test::workingSetOf({folder()});
                            }},
                           *words};
        // The return value is the number of contacts changed; the save-failure test expects -1.
        return CorrectContactNames(ctx);
    }

    // The undo of the names over the same folder, as the undo dialog runs it.
    int undoNames()
    {
        // The undo context takes a reference database; a fresh file under the test path is passed.
        refdb::Database unused(env.path("none.db"));
        contacts::ContactRunContext ctx{
            {env.settings, env.messages, view, [](bool) {},
             [this](const QString &) { return test::workingSetOf({folder()}); }},
            unused};
        return UndoFunctions::UndoContactFields(ctx, QStringLiteral("Names"));
    }
    // The canonical JSON of the whole profile lets two dumps be compared byte for byte to detect
    // any change anywhere.
    QByteArray dump() { return mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(env.profileFile())); }
    // A value of another type, which the settings read as missing.
    void makeMissing(const QString &setting)
    {
        // The value is written as a DWORD under the settings key, which is not the type the
        // settings read for this name.
        env.registry.setValues(registry::HKEY_CURRENT_USER, Settings::settingsKey(),
                               {registry::Value{setting, registry::REG_DWORD, QByteArray(4, '\0')}});
    }

    mailstore::FolderPtr folder()
    {
        return env.mailProfile.mapiNamespace()->GetDefaultFolder(mailstore::defaultfolder::Contacts);
    }
    // Items are numbered from 1, so item(1) is the first contact added.
    mailstore::ItemPtr item(int j) { return folder()->Items()->Item(j); }
    QStringList fields(int j) { return values(j, QString()); }
    // The nine backups in field order; a missing one is a null string.
    QStringList backups(int j) { return values(j, "KW Backup "); }
    // With an empty prefix, this reads the fields themselves. Otherwise it reads the user property
    // named prefix plus field, one for each of the nine names.
    QStringList values(int j, const QString &backupPrefix)
    {
        const mailstore::ItemPtr it = item(j);
        QStringList out;
        for (const QString &name : ContactNameFields::names()) {
            if (backupPrefix.isEmpty())
                out << it->text(name);
            else if (const auto p = it->UserProperties()->Find(backupPrefix + name))
                out << p->Value();
            else
                out << QString();
        }
        return out;
    }
    // After a rewrite this is 9, one backup per name field.
    int userPropertyCount(int j) { return item(j)->UserProperties()->Count(); }
    QStringList prompts() const { return env.box.prompts(); }

    test::TestEnv env;
    FixedNameWordSource fixedWords{fixtureTables()};
    NameWordSource *words = &fixedWords;
    test::RecordingRunView view;
    QStringList calls;
    QJsonArray items;
};

} // namespace

class TestNameRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneContact_data();
    void oneContact();
    void runOverAFolderThenAgain();
    void twoPeopleAreLeftAsTheyStand_data();
    void twoPeopleAreLeftAsTheyStand();
    void secondRunOverTheFirstRunsContacts();
    void runOverItsOwnResultChangesNothing_data();
    void runOverItsOwnResultChangesNothing();
    void secondRewriteOverwritesTheBackups();
    void undoGivesEveryNameFieldBack();
    void parserFailureSkipsOnlyThatContact();
    void saveFailureEndsTheRun();
    void contactWithoutItsBackupIsNotWritten_data();
    void contactWithoutItsBackupIsNotWritten();
    void layoutSavedDuringTheRunCountsFromTheNextContact();
    void demoProfileWithTheShippedTables();
};

void TestNameRun::oneContact_data()
{
    // Each settings entry "Key=Value" is saved; a bare key is made missing so the run falls back
    // to its own layouts.
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // This contact already matches what the run would write, so with the subject off the run
    // changes nothing.
    const QString correct = "Herr Hans Meier|Herr|Hans||Meier||Meier, Hans|alt|";
    // A filled company field is appended in brackets to the file-as text. The subject keeps "alt"
    // because subject correction is off by default.
    QTest::newRow("salutation and doctor title, company in the file-as text, subject off")
        << QStringList()
        << "Herr Dr. Hans-Peter Meier||Herr|Dr. Hans-Peter|Meier||Herr Dr. Hans-Peter Meier|alt|Acme AG"
        << "Herr  Dr. Hans-Peter Meier|Herr  Dr.|Hans-Peter||Meier||Meier, Hans-Peter (Acme AG)|alt|Acme AG";
    QTest::newRow("comma form, salutation from the first name, subject on")
        << QStringList{"SubjectNameCorrect=1"} << "Meier, Hans||Meier,||Hans||||"
        << "Herr Hans Meier|Herr|Hans||Meier||Meier, Hans|Hans Meier|";
    // The name parts are cleared, and the full name moves into the empty company field and into
    // file-as.
    QTest::newRow("company name moves into the empty company field")
        << QStringList() << "Müller GmbH||Müller||GmbH||Müller GmbH|x|" << "||||||Müller GmbH|x|Müller GmbH";
    QTest::newRow("company check off splits a company name as a person")
        << QStringList{"BusinessNameCheck=0"} << "Müller GmbH||Müller||GmbH|||x|"
        << "Müller GmbH||||Müller GmbH||Müller GmbH|x|";
    // Because the company field is filled, "Versicherung" is not tested as a company marker and
    // stays part of the surname.
    QTest::newRow("filled company field is never tested")
        << QStringList() << "Anna Weber Versicherung||||||||Weber AG"
        << "Frau Anna Weber Versicherung|Frau|Anna||Weber Versicherung||Weber Versicherung, Anna (Weber AG)||Weber AG";
    QTest::newRow("already correct contact, subject off: nothing written") << QStringList() << correct << correct;
    QTest::newRow("already correct but for the subject, subject on: rewritten")
        << QStringList{"SubjectNameCorrect=1"} << correct
        << "Herr Hans Meier|Herr|Hans||Meier||Meier, Hans|Hans Meier|";
    QTest::newRow("layouts from the settings")
        << QStringList{"SubjectNameCorrect=1", "FileAsLayoutEx=Vorname Nachname", "SubjectLayout=Nachname (Firma)"}
        << "Lena Roth jun.||||||||Roth KG"
        << "Frau Lena Roth jun.|Frau|Lena||Roth|jun.|Lena Roth|Roth (Roth KG)|Roth KG";
    // With both layouts missing, file-as falls back to "Last, First" and the subject to "First
    // Last".
    QTest::newRow("layouts missing: the run's fallbacks")
        << QStringList{"SubjectNameCorrect=1", "FileAsLayoutEx", "SubjectLayout"} << "Hans Meier MdB||||||||"
        << "Herr Hans Meier MdB|Herr|Hans||Meier|MdB|Meier, Hans|Hans Meier|";
    // With only a last name, the fallback writes no comma, so file-as and subject are both
    // "Meier".
    QTest::newRow("layouts missing: a last name alone gets no comma")
        << QStringList{"SubjectNameCorrect=1", "FileAsLayoutEx", "SubjectLayout"} << "Meier||||||||"
        << "Meier||||Meier||Meier|Meier|";
    const QString companyOnly = "||||||Firma X||Firma X";
    QTest::newRow("empty full name is passed over") << QStringList() << companyOnly << companyOnly;
}

void TestNameRun::oneContact()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, before);
    QFETCH(QString, after);
    World w;
    for (const QString &s : settings) {
        const qsizetype at = s.indexOf(u'=');
        if (at >= 0)
            w.env.settings.SaveSetting(s.left(at), s.mid(at + 1));
        else
            w.makeMissing(s);
    }
    w.addContact(before);
    w.create();

    // A row counts as changed whenever its expected fields differ from its input. That decides the
    // return value, the backups and the prompt.
    const bool changed = before != after;
    QCOMPARE(w.run(), changed ? 1 : 0);
    QCOMPARE(w.fields(1), nine(after));
    // One level of backup, byte for byte what the fields held before.
    QCOMPARE(w.backups(1), changed ? nine(before) : QStringList(9, QString()));
    QCOMPARE(w.userPropertyCount(1), changed ? 9 : 0);
    // The closing prompt always reports the count, including 0.
    QCOMPARE(w.prompts(), QStringList{QString::number(changed ? 1 : 0) + " Kontakt(e) geändert."});
}

void TestNameRun::runOverAFolderThenAgain()
{
    World w;
    w.addContact("HANS MEIER||HANS||MEIER||HANS MEIER||");
    // This item is not a contact. It is counted in the progress and the statuses but left
    // untouched, with no user properties added.
    w.items.append(QJsonObject{{"class", 69}, {"fields", QJsonObject{{"DLName", "Team"}}}});
    // The blanks around and inside the full name are not kept; the rewritten full name is "Frau
    // Anna Roth".
    w.addContact("  Anna   Roth ||Anna||Roth||Anna Roth||Roth KG");
    w.addContact("Hans & Maria Berg||Hans|& Maria|Berg||Hans & Maria Berg||");
    w.addContact("Frau Prof. Dr. med. Maria Lena Kern MdB||||||||");
    w.create();

    // Items 1, 3 and 5 change. Item 4 is a couple and is left alone, and item 2 is not a contact.
    QCOMPARE(w.run(), 3);
    // The folders are requested before the busy state is switched on, and the busy state is
    // switched off once at the end.
    QCOMPARE(w.calls,
             (QStringList{"GetActivatedFolders(OnlyContacts)", "BeginEndOperation(yes)", "BeginEndOperation(no)"}));
    // maximum, yields and the statuses all count the five items, including the non-contact.
    QCOMPARE(w.view.maximum, 5);
    QCOMPARE(w.view.yields, 5);
    QCOMPARE(w.view.statuses.first(), "Bearbeite Kontakt 1 von 5 (Kontakte)");
    QCOMPARE(w.view.statuses.mid(4), (QStringList{"Bearbeite Kontakt 5 von 5 (Kontakte)", "Bereit"}));
    // At the end, the progress is reset to 0 and the status reads "Bereit".
    QCOMPARE(w.view.progress, 0);
    QCOMPARE(w.fields(1), nine("Herr HANS MEIER|Herr|HANS||MEIER||MEIER, HANS||"));
    QCOMPARE(w.item(2)->text(u"DLName"), "Team");
    QCOMPARE(w.userPropertyCount(2), 0);
    QCOMPARE(w.fields(3), nine("Frau Anna Roth|Frau|Anna||Roth||Roth, Anna (Roth KG)||Roth KG"));
    QCOMPARE(w.fields(4), nine("Hans & Maria Berg||Hans|& Maria|Berg||Hans & Maria Berg||"));
    QCOMPARE(w.userPropertyCount(4), 0);
    QCOMPARE(w.fields(5), nine("Frau Prof. Dr. med. Maria Lena Kern MdB|Frau Prof. Dr. med.|Maria|Lena|Kern|MdB|"
                               "Kern, Maria||"));

    // What the run wrote is what it would write again.
    const QList<QStringList> backupsAfterFirst = {w.backups(1), w.backups(3), w.backups(4), w.backups(5)};
    w.env.box.shown.clear();
    QCOMPARE(w.run(), 0);
    QCOMPARE(w.prompts(), QStringList{"0 Kontakt(e) geändert."});
    // The second run changes nothing, so it must not touch the backups of the first run either.
    QCOMPARE((QList<QStringList>{w.backups(1), w.backups(3), w.backups(4), w.backups(5)}), backupsAfterFirst);
}

void TestNameRun::twoPeopleAreLeftAsTheyStand_data()
{
    QTest::addColumn<QString>("businessCheck");
    QTest::addColumn<QStringList>("others"); // the last three contacts after the run
    QTest::newRow("company check on") << "1"
                                      << QStringList{QStringLiteral("||||||||Müller & Söhne GmbH"),
                                                     "||||||||Schmidt & Partner",
                                                     "Herr Hans Meier|Herr|Hans||Meier||Meier, Hans||"};
    QTest::newRow("company check off")
        << "0"
        << QStringList{QStringLiteral("Müller & Söhne GmbH||||Müller & Söhne GmbH||Müller & Söhne GmbH||"),
                       "Schmidt & Partner||||Schmidt & Partner||Schmidt & Partner||",
                       "Herr Hans Meier|Herr|Hans||Meier||Meier, Hans||"};
}

// "Herr und Frau Max Mustermann" is two people: the run leaves each such
// contact as it stands, item for item, and logs it as not corrected; names
// whose "&" stands beside no first name are companies as before.
void TestNameRun::twoPeopleAreLeftAsTheyStand()
{
    QFETCH(QString, businessCheck);
    QFETCH(QStringList, others);
    World w;
    w.env.settings.SaveSetting("BusinessNameCheck", businessCheck);
    const QStringList couples = {"Herr und Frau Max Mustermann||Herr|Frau Max|und Mustermann||x||",
                                 "Max und Erika Mustermann||||||||", "Katharina & Peter Schneider||||||||Meyer Bau KG"};
    for (const QString &c : couples)
        w.addContact(c);
    w.addContact(QStringLiteral("Müller & Söhne GmbH||||||||"));
    w.addContact("Schmidt & Partner||||||||");
    w.addContact("Hans Meier||||||||");
    w.create();
    // The raw JSON items are compared, so the couples must be unchanged in every property, not
    // only in the nine name fields.
    const auto items = [&w] {
        return QJsonDocument::fromJson(w.dump()).object()["stores"][0]["folders"][0]["items"].toArray();
    };
    const QJsonArray before = items();

    QCOMPARE(w.run(), 3);
    const QJsonArray after = items();
    for (int j = 0; j < couples.size(); ++j)
        QCOMPARE(after[j], before[j]);
    for (int j = 0; j < others.size(); ++j)
        QCOMPARE(w.fields(couples.size() + 1 + j), nine(others[j]));
    QCOMPARE(w.prompts(), QStringList{"3 Kontakt(e) geändert."});
    // One entry for the run: the count, then each full name on its line.
    QStringList entry{"3 Kontakt(e) nicht korrigiert. " + TwoPeopleNotice};
    for (const QString &c : couples)
        entry << nine(c)[0];
    const QString log = w.env.errorLog();
    // count() == 1 requires exactly one log entry under 2501 for the whole run, listing every
    // couple.
    QVERIFY2(log.count("Sub: 2501\r\n\r\n" + entry.join("\r\n") + "\r\n---") == 1, qPrintable(log));
}

// The contacts of a user who ran the names more than once: each run reads
// what the one before wrote, and must find nothing left to change, so the
// backups keep the user's own text for the undo.
void TestNameRun::secondRunOverTheFirstRunsContacts()
{
    World w;
    // The setting is made missing, so file-as uses the fallback layout.
    w.makeMissing("FileAsLayoutEx"); // the fallback "N,LV"
    const QStringList typed = {"Hans", "Anna", "Hans jun.", "Hans-", "Hans, ", "Hans Peter", "Meier"};
    for (const QString &name : typed)
        w.addContact(name + "||||||||");
    w.create();
    const QByteArray original = w.dump();

    QCOMPARE(w.run(), 7);
    const QStringList written = {"Herr Hans|Herr|Hans||||Hans||",
                                 "Frau Anna|Frau|Anna||||Anna||",
                                 "Herr Hans jun.|Herr|Hans|||jun.|Hans||",
                                 "Herr Hans|Herr|Hans||||Hans||",
                                 "Herr Hans|Herr|Hans||||Hans||",
                                 "Herr Hans Peter|Herr|Hans||Peter||Peter, Hans||",
                                 "Meier||||Meier||Meier||"};
    for (int j = 1; j <= typed.size(); ++j)
        QCOMPARE(w.fields(j), nine(written[j - 1]));
    const QByteArray afterFirst = w.dump();

    for (int again = 0; again < 2; ++again) {
        w.env.box.shown.clear();
        QCOMPARE(w.run(), 0);
        QCOMPARE(w.prompts(), QStringList{"0 Kontakt(e) geändert."});
        // Each extra run must leave the dump byte-identical to the state after the first run.
        QCOMPARE(w.dump(), afterFirst);
    }
    for (int j = 1; j <= typed.size(); ++j)
        QCOMPARE(w.backups(j), nine(typed[j - 1] + "||||||||"));
    QCOMPARE(w.undoNames(), 7);
    // The undo restores all seven contacts. The profile then matches its state before the first
    // run byte for byte, backup properties included.
    QCOMPARE(w.dump(), original);
}

void TestNameRun::runOverItsOwnResultChangesNothing_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("businessCheck");
    QTest::newRow("names of up to three words, company check on") << "words"
                                                                  << "1";
    QTest::newRow("names of up to three words, company check off") << "words"
                                                                   << "0";
    QTest::newRow("demo profile, company check on") << "demo"
                                                    << "1";
    QTest::newRow("demo profile, company check off") << "demo"
                                                     << "0";
}

// Run, run again, undo: the second run changes nothing, the whole profile
// stays as the first run left it, and the undo gives the profile back as it
// was before the first run.
void TestNameRun::runOverItsOwnResultChangesNothing()
{
    QFETCH(QString, profile);
    QFETCH(QString, businessCheck);
    World w;
    w.env.settings.SaveSetting("BusinessNameCheck", businessCheck);
    w.env.settings.SaveSetting("SubjectNameCorrect", "1");
    refdb::Database shipped(KW_DATA_DIR "/KontorwerkPub.db");
    NameWordDatabase shippedWords(shipped);
    if (profile == "demo") {
        mailstore::fixture::createProfileFromFile(w.env.profileFile(), KW_DATA_DIR "/profiles/sample.json");
        w.words = &shippedWords;
    } else {
        // Every sequence of up to three of these, stray marks included.
        const QStringList words = {"Herr", "Frau", "Hans", "Anna", "Meier", "Dr.", "Prof.",
                                   "jun.", ",",    "-",    "(",    "&",     "und", "GmbH"};
        for (const QString &a : words) {
            w.addContact(a + "||||||||");
            for (const QString &b : words) {
                w.addContact(a + " " + b + "||||||||");
                for (const QString &c : words)
                    w.addContact(a + " " + b + " " + c + "||||||||");
            }
        }
        w.create();
    }
    const QByteArray original = w.dump();

    const int changed = w.run();
    // More than 100 changes makes sure the first run did real work before idempotence is checked.
    QVERIFY(changed > 100);
    const QByteArray afterFirst = w.dump();
    w.env.box.shown.clear();
    QCOMPARE(w.run(), 0);
    QCOMPARE(w.prompts(), QStringList{"0 Kontakt(e) geändert."});
    QVERIFY(w.dump() == afterFirst); // QCOMPARE would print megabytes
    // The undo must report as many contacts as the first run changed.
    QCOMPARE(w.undoNames(), changed);
    QVERIFY(w.dump() == original);
}

void TestNameRun::secondRewriteOverwritesTheBackups()
{
    World w;
    w.addContact("Meier, Hans||Meier,||Hans||||");
    w.create();
    QCOMPARE(w.run(), 1);
    // The user types a new full name; the mail client splits it its own way.
    const mailstore::ItemPtr edited = w.item(1);
    edited->set(u"FullName", QStringLiteral("Dr. Anna Roth"));
    edited->Save();
    const QStringList beforeSecond = w.fields(1);

    QCOMPARE(w.run(), 1);
    // There is only one backup level: the second rewrite replaces the first backups with the
    // fields as they stood just before it.
    QCOMPARE(w.backups(1), beforeSecond);
    QCOMPARE(w.userPropertyCount(1), 9);
    QCOMPARE(w.fields(1), nine("Frau  Dr. Anna Roth|Frau  Dr.|Anna||Roth||Roth, Anna||"));
}

// Writing a name part makes the store rebuild the full name, so the undo
// must end with every field exactly as its backup, salutation included.
void TestNameRun::undoGivesEveryNameFieldBack()
{
    World w;
    const QStringList before = {"Herr Josef Zimmermann sen.||Josef||Zimmermann|sen.|Zimmermann, Josef||",
                                "Müller Bau GmbH||Müller||Bau GmbH||Müller Bau GmbH|x|"};
    for (const QString &contact : before)
        w.addContact(contact);
    w.create();
    QCOMPARE(w.run(), 2);
    // This makes sure the company contact really changed, so restoring it is a real test of the
    // undo.
    QVERIFY(w.fields(2) != nine(before[1]));

    QCOMPARE(w.undoNames(), 2);
    for (int j = 1; j <= 2; ++j) {
        QCOMPARE(w.fields(j), nine(before[j - 1]));
        // The undo also removes the nine backup properties.
        QCOMPARE(w.userPropertyCount(j), 0);
    }
}

void TestNameRun::parserFailureSkipsOnlyThatContact()
{
    World w;
    // Acquire calls 2 and 3 throw. The expectations below assume one acquire per contact, so the
    // second and third contacts fail.
    FailingAt source({2, 3});
    w.words = &source;
    for (const char *name : {"Hans Meier", "Anna Roth", "Lena Berg", "Peter Kern"})
        w.addContact(QString::fromUtf8(name) + "||||||||");
    w.create();

    // Contacts 1 and 4 are rewritten; a failed contact does not stop the run.
    QCOMPARE(w.run(), 2);
    QCOMPARE(w.fields(2), nine("Anna Roth||||||||"));
    QCOMPARE(w.fields(3), nine("Lena Berg||||||||"));
    QCOMPARE(w.userPropertyCount(2) + w.userPropertyCount(3), 0);
    QCOMPARE(w.fields(4), nine("Herr Peter Kern|Herr|Peter||Kern||Kern, Peter||"));
    // The busy state stays on until the run ends.
    QCOMPARE(w.calls.mid(1), (QStringList{"BeginEndOperation(yes)", "BeginEndOperation(no)"}));
    // Shown once, logged for each contact with its full name.
    const QStringList prompts = w.prompts();
    QCOMPARE(prompts.size(), 2);
    // The message box names the first failed contact only; the error log below lists both.
    QVERIFY(prompts[0].contains("Nr.: 2502") && prompts[0].contains("Anna Roth"));
    QCOMPARE(prompts[1], "2 Kontakt(e) geändert.");
    QVERIFY(w.env.errorLog().contains("Datei nicht gefunden, Info: Anna Roth"));
    QVERIFY(w.env.errorLog().contains("Datei nicht gefunden, Info: Lena Berg"));
}

void TestNameRun::saveFailureEndsTheRun()
{
    World w;
    w.addContact("Hans Meier||||||||");
    w.addContact("Anna Roth||||||||");
    w.create();
    // The first save fails. Per the checks below, the run stops at once and returns -1.
    mailstore::faults::failSave(QString(), 1);

    QCOMPARE(w.run(), -1);
    QCOMPARE(w.calls.mid(1), (QStringList{"BeginEndOperation(yes)", "BeginEndOperation(no)"}));
    // Only the error is shown; there is no closing "geändert" prompt after a failed save.
    QCOMPARE(w.prompts().size(), 1);
    QVERIFY(w.prompts()[0].contains("Nr.: 2501"));
    // Neither the fields nor the backups of the contact at hand were stored.
    QCOMPARE(w.fields(1), nine("Hans Meier||||||||"));
    QCOMPARE(w.userPropertyCount(1), 0);
    // The run stopped before the second contact, so its full name is unchanged.
    QCOMPARE(w.fields(2)[0], "Anna Roth");
}

void TestNameRun::contactWithoutItsBackupIsNotWritten_data()
{
    QTest::addColumn<QString>("field"); // whose backup cannot be created on the first contact
    QTest::newRow("first backup") << "Fullname";
    QTest::newRow("a middle backup") << "LastName";
    QTest::newRow("last backup") << "CompanyName";
}

// The store refuses one backup of the first contact: that contact keeps its
// fields and gets no backup at all, the error says 206, and the run goes on.
void TestNameRun::contactWithoutItsBackupIsNotWritten()
{
    QFETCH(QString, field);
    World w;
    w.addContact("Hans Meier||||||||");
    w.addContact("Anna Roth||||||||");
    w.create();
    // Only the first attempt to add this one backup fails, so the second contact's backups can
    // still be created.
    mailstore::faults::failUserPropertyAdd(UndoFunctions::backupName(field), 1);

    QCOMPARE(w.run(), 1);
    QCOMPARE(w.fields(1), nine("Hans Meier||||||||"));
    QCOMPARE(w.userPropertyCount(1), 0);
    // The run goes on after the refused backup, and the second contact is rewritten and backed up
    // as usual.
    QCOMPARE(w.fields(2), nine("Frau Anna Roth|Frau|Anna||Roth||Roth, Anna||"));
    QCOMPARE(w.backups(2), nine("Anna Roth||||||||"));
    const QStringList prompts = w.prompts();
    QCOMPARE(prompts.size(), 2);
    QVERIFY2(prompts[0].contains("Nr.: 206 /") && prompts[0].contains(UndoFunctions::backupName(field)),
             qPrintable(prompts[0]));
    QCOMPARE(prompts[1], "1 Kontakt(e) geändert.");
    QCOMPARE(w.calls.mid(1), (QStringList{"BeginEndOperation(yes)", "BeginEndOperation(no)"}));
}

void TestNameRun::layoutSavedDuringTheRunCountsFromTheNextContact()
{
    World w;
    w.addContact("Hans Meier||||||||");
    w.addContact("Anna Roth||||||||");
    w.create();
    // onYield is called once for each item with its number; the layout change is made at the first
    // yield.
    w.view.onYield = [&w](int n) {
        if (n == 1)
            w.env.settings.SaveSetting("FileAsLayoutEx", "Vorname Nachname");
    };
    QCOMPARE(w.run(), 2);
    // The first contact still has the file-as from the fallback layout, so the new setting is not
    // applied to it.
    QCOMPARE(w.fields(1)[6], "Meier, Hans");
    // The second contact uses the saved "First Last" layout, which shows the setting is read again
    // for each contact.
    QCOMPARE(w.fields(2)[6], "Anna Roth");
}

void TestNameRun::demoProfileWithTheShippedTables()
{
    World w;
    mailstore::fixture::createProfileFromFile(w.env.profileFile(), KW_DATA_DIR "/profiles/sample.json");
    refdb::Database shipped(KW_DATA_DIR "/KontorwerkPub.db");
    NameWordDatabase words(shipped);
    w.words = &words;

    // The prompts go into the failure text so a run that changes too few contacts shows what it
    // reported.
    QVERIFY2(w.run() > 300, qPrintable(w.prompts().join(" | ")));
    QHash<QString, QStringList> byFileAs;
    const mailstore::ItemsPtr items = w.folder()->Items();
    for (int j = 1; j <= items->Count(); ++j) {
        // Only items of the contact class are mapped, keyed by their file-as text after the run.
        if (items->Item(j)->Class() == mailstore::itemclass::Contact)
            byFileAs.insert(items->Item(j)->text(u"FileAs"), w.fields(j));
    }
    QCOMPARE(byFileAs.value("Muster Bau GmbH"), nine("||||||Muster Bau GmbH||Muster Bau GmbH"));
    QCOMPARE(byFileAs.value("Musterberg, Stefan"),
             nine("Herr Stefan Musterberg|Herr|Stefan||Musterberg||Musterberg, Stefan||"));
    QCOMPARE(byFileAs.value("Musterkamp, Julia"),
             nine("Frau Julia Musterkamp|Frau|Julia||Musterkamp||Musterkamp, Julia||"));
    // Only the title field is checked for this contact; it combines the salutation and a two-word
    // doctor title.
    QCOMPARE(byFileAs.value("von Stetten, Karl-Heinz")[1], "Herr  Dr. med.");

    w.env.box.shown.clear();
    // With the shipped tables, a second run over the demo profile must also change nothing.
    QCOMPARE(w.run(), 0);
    QCOMPARE(w.prompts(), QStringList{"0 Kontakt(e) geändert."});
}

QTEST_GUILESS_MAIN(TestNameRun)
#include "tst_namerun.moc"
