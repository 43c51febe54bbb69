/*
 * Tests the kwprofile command-line tool by running it as a separate process and by reading the
 * profiles it writes through a fresh namespace. Profiles are created from JSON fixtures or
 * generated from options, then dumped back, counted rule by rule, or checked for refused input and
 * untouched files. The count helpers walk a store's folder tree recursively and feed every item
 * through contact and attachment counters into one hash keyed by rule name. The data-driven test
 * then compares each count with a row's range, and every test builds its own TestEnv so that no
 * profile is shared between tests.
 */
#include "platform/core/PlatformError.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/FixtureContent.h"
#include "platform/mailstore/MailStore.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace kw::mailstore;

namespace {

// exitCode is -1 unless the process exited normally, so a crash reads as a nonzero code.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool binary whose path is fixed at build time and waits up to 60 seconds; both output
// pipes are read only after the wait.
Run kwprofile(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KWPROFILE_EXE), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A file that cannot be opened gives empty bytes, so a missing file compares equal to an empty
// one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns only from this helper; the failure is recorded, but the calling
    // test keeps running.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What the own store offers the tools, counted by rule; the rules are the
// row names of the tables below.
using Facts = QHash<QString, qint64>;

// The 19 phone fields; the generate options' --phone-fields 19 and the rule "contacts with all 19
// number fields" rely on this count.
const QStringList kPhoneFields = {
    "AssistantTelephoneNumber", "BusinessTelephoneNumber", "Business2TelephoneNumber", "BusinessFaxNumber",
    "CallbackTelephoneNumber", "CarTelephoneNumber", "CompanyMainTelephoneNumber", "HomeTelephoneNumber",
    "Home2TelephoneNumber", "HomeFaxNumber", "ISDNNumber", "MobileTelephoneNumber", "OtherTelephoneNumber",
    "OtherFaxNumber", "PagerNumber", "PrimaryTelephoneNumber", "RadioTelephoneNumber", "TelexNumber",
    "TTYTDDTelephoneNumber"};

void countContact(const ItemPtr &c, Facts &f)
{
    // For example "+49 (30) 1234567-89" matches, while "030/1234567" or an empty field does not.
    static const QRegularExpression layout(R"(^\+\d+ \(\d+\) \d+(-\d+)?$)"); // the telephone run's default
    static const QRegularExpression firm(R"((GmbH|AG|KG|OHG|e\.K\.|Ges\.m\.b\.H\.)\s*$)");
    static const QRegularExpression titled(R"(^(Herr|Frau) .*\.)");
    int filled = 0;
    for (const QString &field : kPhoneFields) {
        const QString n = c->text(field);
        filled += !n.isEmpty();
        f["numbers in the layout"] += layout.match(n).hasMatch();
        // The row name is built from the field name, so it must match the "unformatted ..." rows
        // of the data table character for character.
        f["unformatted " + field] += !n.isEmpty() && !layout.match(n).hasMatch();
    }
    f["contacts with all 19 number fields"] += filled == 19;
    const QString full = c->text(u"FullName");
    // A contact counts as a company only when its company field is empty and its full name ends in
    // one of the legal forms.
    const bool company = c->text(u"CompanyName").isEmpty() && firm.match(full).hasMatch();
    f["company in the full name, company field empty"] += company;
    // Counted only when the name has letters: an empty or all-digit name equals both its upper and
    // its lower case, so it is not counted.
    f["full name in capitals"] += full == full.toUpper() && full != full.toLower();
    f["Nachname, Vorname"] += full.contains(", ");
    // simplified() trims both ends and collapses inner whitespace runs, so any leading, trailing
    // or doubled blank makes the strings differ.
    f["blanks to spare"] += full != full.simplified();
    // A name with " & " that also counts as a company is left out here, so each such name falls
    // under one form only.
    f["couple with &"] += full.contains(" & ") && !company;
    // Matches Herr or Frau and a space at the start, with a dot somewhere after, as in an
    // abbreviated title.
    f["salutation and title"] += titled.match(full).hasMatch();
}

// Attachments are indexed 1-based. By-reference attachments count toward the totals, hidden and
// link rules but are never saved, so they are skipped for the name and content rules. Every other
// attachment is written to the scratch path and read back to check whether its bytes are generated
// content.
void countAttachments(const ItemPtr &item, Facts &f, const QString &base, const QString &scratch)
{
    static const QRegularExpression refused("[/\\\\:*?\"<>|]");
    for (int i = 1; i <= item->Attachments()->Count(); ++i) {
        AttachmentPtr a = item->Attachments()->Item(i);
        f["attachments"] += 1;
        f["hidden attachments"] += a->hidden().toBool();
        // The trailing slash keeps a sibling folder whose name merely starts with the base name
        // from counting as inside it.
        f["links into the base folder"] += a->PathName().startsWith(base + '/');
        if (a->Type() == attachtype::ByReference)
            continue;
        f["names a file system refuses"] += refused.match(a->FileName()).hasMatch();
        f["names without extension"] += !a->FileName().contains('.');
        a->SaveAsFile(scratch);
        const auto recipe = fixture::recogniseGenerated(fileBytes(scratch));
        // The plain count needs the recognised size to equal the attachment's Size, while the
        // over-2-MB rule counts any recognised content above 2,000,000 bytes.
        f["generated attachments"] += recipe && recipe->size == a->Size();
        f["generated attachments over 2 MB"] += recipe && a->Size() > 2'000'000;
        // The right side of an assignment is evaluated first (C++17), so value() still sees no
        // entry for the first attachment and takes that attachment's own size as the minimum. The
        // maximum starts from value()'s default of 0. When no saved attachment exists, neither
        // rule is present, and the test then reads -1.
        f["smallest attachment"] = std::min(f.value("smallest attachment", a->Size()), a->Size());
        f["largest attachment"] = std::max(f.value("largest attachment"), a->Size());
    }
}

// Counts this folder, each of its items, and then recurses into every subfolder, so the whole tree
// under the starting folder lands in one hash.
void countFolder(const FolderPtr &folder, Facts &f, const QString &base, const QString &scratch)
{
    static const QRegularExpression holidays("^(Sommer|Herbst|Winter|Oster|Pfingst|Weihnachts)ferien ");
    f["folders with default class IPM.Post"] += folder->DefaultMessageClass() == "IPM.Post";
    // A folder without a container class compares as an empty string and is not counted.
    f["calendars"] += folder->containerClass().value_or("") == "IPF.Appointment";
    for (ItemPtr item : folder->Items()) {
        const QString cls = baseMessageClass(item->Class());
        // An item counts as custom when its message class extends the base class name with a dot,
        // for instance "IPM.Contact.Kunde" for "IPM.Contact"; this yields rows such as "custom
        // IPM.Note".
        f["custom " + cls] += item->MessageClass().startsWith(cls + '.');
        f["school-holiday appointments"] += item->Class() == itemclass::Appointment
                                            && holidays.match(item->Subject()).hasMatch();
        if (item->Class() == itemclass::Contact)
            countContact(item, f);
        countAttachments(item, f, base, scratch);
    }
    for (FolderPtr sub : folder->Folders())
        countFolder(sub, f, base, scratch);
}

// Creates a profile in a world of its own and counts what its own store holds.
Facts ownStoreFacts(const std::function<void(const QString &profile, const QString &base)> &create)
{
    // The temporary folder and the profile inside it live only for this call, so every count must
    // be taken before it returns.
    kw::test::TestEnv env;
    create(env.profileFile(), env.path("demo"));
    Facts f;
    NameSpacePtr ns = env.ns();
    // Only the store named here is walked, so other stores, such as the archive the demo also
    // holds, add nothing. One scratch path is reused and overwritten for each attachment.
    countFolder(ns->Folders()->Item("Persönliche Ordner"), f, env.path("demo"), env.path("content"));
    return f;
}

const char *const kSample = KW_SOURCE_DIR "/data/profiles/sample.json";
// The generated rows derive from these values: 60 contacts × 19 fields gives 1140 numbers. 6 mails
// × 2 attachments gives 12 generated attachments, each between 100 and 5000 bytes. With 30 %
// custom classes, rounded down, the counts are 1 of 6 mails, 6 of 20 appointments, 3 of 10 tasks
// and 3 of 10 journal entries.
const QStringList kGenerateOptions = {
    "--contacts", "60", "--phone-fields", "19", "--messy-names", "--mails", "6", "--attachments", "2",
    "--attachment-size", "100-5000", "--appointments", "20", "--tasks", "10", "--journal", "10",
    "--custom-classes", "30", "--seed", "3"};

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestKwProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createThenDumpGivesTheFixtureBack_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("test fixture") << QStringLiteral(KW_TEST_FIXTURES "/mailstore_basic.json");
        QTest::newRow("demo profile") << QStringLiteral(KW_SOURCE_DIR "/data/profiles/sample.json");
    }
    void createThenDumpGivesTheFixtureBack()
    {
        QFETCH(QString, fixture);
        kw::test::TestEnv env;
        const Run create = kwprofile({"create", env.profileFile(), fixture});
        QCOMPARE(create.exitCode, 0);
        // Even a warning on stderr fails a create that otherwise succeeded.
        QVERIFY(create.err.isEmpty());
        const Run dump = kwprofile({"dump", env.profileFile()});
        QCOMPARE(dump.exitCode, 0);
        // The dump must reproduce the fixture file byte for byte, so each fixture must already be
        // written in the dump's own formatting.
        QCOMPARE(dump.out, fileBytes(fixture));
    }

    void demoProfileHoldsWhatTheToolsNeed()
    {
        kw::test::TestEnv env;
        fixture::createProfileFromFile(env.profileFile(), QStringLiteral(KW_SOURCE_DIR "/data/profiles/sample.json"));
        NameSpacePtr ns = env.ns();
        QStringList stores;
        for (FolderPtr s : ns->Folders())
            stores << s->Name();
        // The comparison is order-sensitive: the stores must come back in exactly this order.
        QCOMPARE(stores, (QStringList{"Persönliche Ordner", "Archiv"}));
        ItemsPtr contacts = ns->GetDefaultFolder(10)->Items();
        QVERIFY(contacts->Count() >= 200);
        int lists = 0, custom = 0;
        for (ItemPtr c : contacts) {
            lists += c->Class() == 69;
            custom += c->MessageClass() == "IPM.Contact.Kunde";
        }
        QCOMPARE(lists, 1);
        QVERIFY(custom >= 1);
        int attachments = 0;
        for (ItemPtr m : ns->GetDefaultFolder(6)->Items())
            attachments += m->Attachments()->Count();
        QVERIFY(attachments > 0);
        FolderPtr projects = ns->Folders()->Item("Archiv")->Folders()->Item("Projekte");
        // value_or turns a missing container class into an empty string, so the check fails as a
        // plain mismatch.
        QCOMPARE(projects->containerClass().value_or(QString()), QStringLiteral("IPF.Note.Projekt"));
    }

    // Each tool finds work on the demo, so that a person trying it sees it
    // act; generate makes exactly what its options ask for.
    void profilesHoldWhatWasAsked_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        // max defaults to LLONG_MAX, so a row given only a minimum is an at-least check; "profile:
        // rule" keeps each row's name unique.
        const auto row = [](const char *profile, const QString &rule, qint64 min, qint64 max = LLONG_MAX) {
            QTest::addRow("%s: %s", profile, qPrintable(rule)) << QString(profile) << rule << min << max;
        };
        for (const QString &field : kPhoneFields)
            row("demo", "unformatted " + field, 1);
        const char *const nameForms[] = {"company in the full name, company field empty", "full name in capitals",
                                         "Nachname, Vorname", "blanks to spare", "couple with &", "salutation and title"};
        for (const char *rule : nameForms) {
            row("demo", rule, 1);
            row("generated", rule, 10, 10); // 60 contacts, six forms in turn
        }
        for (const char *rule : {"generated attachments over 2 MB", "hidden attachments", "links into the base folder",
                                 "names a file system refuses", "names without extension", "custom IPM.Appointment",
                                 "custom IPM.Task", "custom IPM.Note", "custom IPM.Activity",
                                 "folders with default class IPM.Post", "school-holiday appointments"})
            row("demo", rule, 1);
        row("demo", "smallest attachment", 1, 10);
        row("demo", "calendars", 2);
        row("generated", "contacts with all 19 number fields", 60, 60);
        // Exactly 228 of the 1140 numbers, one in five, must be in the layout.
        row("generated", "numbers in the layout", 60 * 19 / 5, 60 * 19 / 5);
        row("generated", "generated attachments", 12, 12);
        row("generated", "smallest attachment", 100, 5000);
        row("generated", "largest attachment", 100, 5000);
        row("generated", "custom IPM.Note", 1, 1); // 30 % of 6, rounded down
        row("generated", "custom IPM.Appointment", 6, 6);
        row("generated", "custom IPM.Task", 3, 3);
        row("generated", "custom IPM.Activity", 3, 3);
    }
    void profilesHoldWhatWasAsked()
    {
        QFETCH(QString, profile);
        QFETCH(QString, rule);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        // Built once, on the first row, and shared by all rows, so each profile is created only
        // once per run. A failing QCOMPARE inside the generate lambda returns only from that
        // lambda.
        static const QHash<QString, Facts> facts = {
            {"demo", ownStoreFacts([](const QString &file, const QString &base) {
                 fixture::createProfileFromFile(file, kSample, base);
             })},
            {"generated", ownStoreFacts([](const QString &file, const QString &) {
                 QCOMPARE(kwprofile(QStringList{"generate", file} + kGenerateOptions).exitCode, 0);
             })}};
        // A rule never counted reads as -1, and every row's minimum is at least 1, so an absent
        // rule always fails its row.
        const qint64 found = facts[profile].value(rule, -1);
        QVERIFY2(found >= min && found <= max, qPrintable(QStringLiteral("%1 found").arg(found)));
    }

    void generatedContentIsRecognisedExactly_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("recognised");
        const QByteArray big = fixture::generatedContent({2'200'001, 7});
        QByteArray lastByteChanged = big;
        // Flipping only the final byte of 2,200,001 must defeat recognition, which shows that the
        // whole content is checked and not just a header.
        lastByteChanged[lastByteChanged.size() - 1] = char(~lastByteChanged.back());
        QTest::newRow("2.2 MB, odd size") << big << true;
        QTest::newRow("last byte changed") << lastByteChanged << false;
        // Eight bytes suffice even with the largest 32-bit seed, while seven are rejected as too
        // short to tell.
        QTest::newRow("eight bytes") << fixture::generatedContent({8, 4'294'967'295U}) << true;
        QTest::newRow("seven bytes, too short to tell") << fixture::generatedContent({7, 1}) << false;
        QTest::newRow("text") << QByteArray("Inhalt 90\nInhalt 90\n") << false;
    }
    void generatedContentIsRecognisedExactly()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, recognised);
        const auto recipe = fixture::recogniseGenerated(content);
        QCOMPARE(recipe.has_value(), recognised);
        // A recognised recipe must regenerate exactly the bytes it was read from.
        if (recipe)
            QCOMPARE(fixture::generatedContent(*recipe), content);
    }

    // Fixtures name contents by seed: the bytes of a seed must never change.
    void generatedContentIsFrozen()
    {
        // Comparing hex text of all 20 bytes makes a mismatch print readably.
        QCOMPARE(fixture::generatedContent({20, 7}).toHex(), QByteArray("d70d3259e4e1cb631c663cf4d73c4c04022ab1ba"));
    }

    void demoProfileShares()
    {
        kw::test::TestEnv env;
        fixture::createProfileFromFile(env.profileFile(), QStringLiteral(KW_SOURCE_DIR "/data/profiles/sample.json"));
        NameSpacePtr ns = env.ns();
        RecipientPtr erika = ns->CreateRecipient("Erika Mustermann");
        QVERIFY(erika->Resolve());
        QCOMPARE(ns->GetSharedDefaultFolder(erika, 9)->Items()->Count(), 2);
        QCOMPARE(ns->GetSharedDefaultFolder(erika, 10)->Items()->Count(), 2);
        bool refused = false;
        try {
            // This folder number must be refused with kw::PlatformError; an exception of another
            // type would escape the try block and fail the test.
            ns->GetSharedDefaultFolder(erika, 13);
        } catch (const kw::PlatformError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("message");
        // Each bad row places its item JSON between head and tail, inside one store with one
        // folder, so only the item part varies from row to row.
        const QByteArray head = R"({"stores":[{"name":"S","folders":[{"name":"K","defaultMessageClass":"IPM.Contact","items":[)";
        const QByteArray tail = "]}]}]}";
        QTest::newRow("not JSON") << QByteArray("{stores: [") << QByteArray("JSON");
        QTest::newRow("unknown field") << head + R"({"fields":{"Vorname":"Max"}})" + tail << QByteArray("Vorname");
        QTest::newRow("date that is none") << head + R"({"fields":{"Birthday":"irgendwann"}})" + tail << QByteArray("Birthday");
        QTest::newRow("entry id not hex") << head + R"({"entryId":"XYZ"})" + tail << QByteArray("entryId");
        QTest::newRow("unknown class") << head + R"({"class":99})" + tail << QByteArray("99");
        // The two ids differ only in case and must still be refused as duplicates, with UNIQUE in
        // the message.
        QTest::newRow("same entry id twice") << head + R"({"entryId":"AB"},{"entryId":"ab"})" + tail << QByteArray("UNIQUE");
        const QByteArray att = head + R"({"class":43,"attachments":[{"fileName":"a.bin",)";
        const QByteArray attTail = "}]}" + tail;
        QTest::newRow("base64 that is none") << att + R"("base64":"a%b")" + attTail << QByteArray("base64");
        QTest::newRow("two contents") << att + R"("text":"x","base64":"eA==")" + attTail << QByteArray("Inhalt");
        // 1073741825 is 1 GiB plus one byte, the smallest size past the limit.
        QTest::newRow("generated size beyond 1 GiB") << att + R"("generate":{"size":1073741825,"seed":1})" + attTail
                                                     << QByteArray("generate.size");
        QTest::newRow("generated size a fraction") << att + R"("generate":{"size":10.5,"seed":1})" + attTail
                                                   << QByteArray("generate.size");
        QTest::newRow("generated seed negative") << att + R"("generate":{"size":10,"seed":-1})" + attTail
                                                 << QByteArray("generate.seed");
    }
    void badInputIsRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, message);
        kw::test::TestEnv env;
        const QString fixture = env.path("bad.json");
        writeFile(fixture, json);
        const Run r = kwprofile({"create", env.profileFile(), fixture});
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.contains(message), r.err.constData());
        // nothing half-made left behind, under its own name or another
        const QFileInfo profile(env.profileFile());
        // The pattern catches the profile file and any file whose name begins with it, and the
        // list must be empty.
        QCOMPARE(profile.dir().entryList({profile.fileName() + "*"}, QDir::Files), QStringList());
    }

    void existingFilesAreLeftAlone_data()
    {
        QTest::addColumn<QStringList>("args");
        // "@profile" is a placeholder, replaced by the real path before the run.
        QTest::newRow("create over a file") << QStringList{"create", "@profile", KW_TEST_FIXTURES "/mailstore_basic.json"};
        QTest::newRow("generate over a file") << QStringList{"generate", "@profile", "--contacts", "3"};
        QTest::newRow("dump of a foreign file") << QStringList{"dump", "@profile"};
    }
    void existingFilesAreLeftAlone()
    {
        QFETCH(QStringList, args);
        kw::test::TestEnv env;
        // Text that is not a profile: every command must fail and leave these exact bytes.
        writeFile(env.profileFile(), "meine Notizen\n");
        args.replaceInStrings("@profile", env.profileFile());
        const Run r = kwprofile(args);
        QVERIFY(r.exitCode != 0);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(fileBytes(env.profileFile()), QByteArray("meine Notizen\n"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no arguments") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"copy", "a", "b"};
        QTest::newRow("unknown option") << QStringList{"generate", "p.sqlite", "--people", "3"};
        QTest::newRow("missing value") << QStringList{"generate", "p.sqlite", "--contacts"};
        QTest::newRow("negative count") << QStringList{"generate", "p.sqlite", "--contacts", "-1"};
        QTest::newRow("too many duplicates") << QStringList{"generate", "p.sqlite", "--duplicates", "101"};
        QTest::newRow("dump of nothing") << QStringList{"dump", "fehlt.sqlite"};
        QTest::newRow("more than 19 phone fields") << QStringList{"generate", "p.sqlite", "--phone-fields", "20"};
        QTest::newRow("custom classes over 100") << QStringList{"generate", "p.sqlite", "--custom-classes", "101"};
        QTest::newRow("size range upside down") << QStringList{"generate", "p.sqlite", "--attachment-size", "9-3"};
        QTest::newRow("size range of one number") << QStringList{"generate", "p.sqlite", "--attachment-size", "9"};
        QTest::newRow("create with an unknown option") << QStringList{"create", "p.sqlite", "f.json", "--basis", "x"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        kw::test::TestEnv env;
        // Relative .sqlite names are moved into the temporary folder, so any file the tool makes
        // lands there and the check below can find it.
        for (QString &a : args)
            if (a.endsWith(".sqlite"))
                a = env.path(a);
        const Run r = kwprofile(args);
        QVERIFY(r.exitCode != 0);
        QVERIFY(!r.err.isEmpty());
        // A usage error writes only to stderr, never to stdout.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(env.path("p.sqlite")));
    }

    void generateIsRepeatableAndMessy()
    {
        kw::test::TestEnv env;
        const QStringList opts = {"--contacts", "120", "--appointments", "7", "--tasks", "5", "--mails", "9",
                                  "--notes", "4", "--journal", "3", "--duplicates", "20", "--seed", "11"};
        QCOMPARE(kwprofile(QStringList{"generate", env.path("a.sqlite")} + opts).exitCode, 0);
        QCOMPARE(kwprofile(QStringList{"generate", env.path("b.sqlite")} + opts).exitCode, 0);
        const QByteArray a = kwprofile({"dump", env.path("a.sqlite")}).out;
        QCOMPARE(kwprofile({"dump", env.path("b.sqlite")}).out, a);
        QStringList seed12 = opts;
        // The seed is the last option, so changing only the last element gives the same options
        // with another seed.
        seed12.last() = "12";
        QCOMPARE(kwprofile(QStringList{"generate", env.path("c.sqlite")} + seed12).exitCode, 0);
        QVERIFY(kwprofile({"dump", env.path("c.sqlite")}).out != a);

        NameSpacePtr ns = kw::test::openNamespace(env.path("a.sqlite"));
        // Each pair is a default folder number and an expected count, and each count equals one of
        // the option values above.
        const int counts[][2] = {{10, 120}, {9, 7}, {13, 5}, {6, 9}, {12, 4}, {11, 3}};
        for (const auto &c : counts)
            QCOMPARE(ns->GetDefaultFolder(c[0])->Items()->Count(), c[1]);
        QSet<QString> numbers;
        int withTitle = 0, withSlashOrBracket = 0, duplicates = 0;
        QSet<QString> seen;
        for (ItemPtr c : ns->GetDefaultFolder(10)->Items()) {
            const QString n = c->text(u"BusinessTelephoneNumber");
            withSlashOrBracket += n.contains(u'/') || n.contains(u'(');
            withTitle += c->text(u"FullName").contains(u'.');
            // Full name and both addresses together form the duplicate key; each extra copy of a
            // key adds one, and at least 10 of the 20 requested must be found.
            const QString key = c->text(u"FullName") + c->text(u"HomeAddress") + c->text(u"BusinessAddress");
            duplicates += seen.contains(key);
            seen.insert(key);
            // The first four characters are collected so that foreign prefixes show up in either
            // the "+43 " or the "0043" form.
            numbers.insert(n.left(4));
        }
        QVERIFY(withSlashOrBracket > 10);
        QVERIFY(withTitle > 10);
        QVERIFY(duplicates >= 10);
        QVERIFY(numbers.contains("+43 ") || numbers.contains("0043"));
        QVERIFY(numbers.contains("+41 ") || numbers.contains("0041"));
        int attachments = 0;
        for (ItemPtr m : ns->GetDefaultFolder(6)->Items())
            attachments += m->Attachments()->Count();
        QVERIFY(attachments > 0);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestKwProfile)
#include "tst_kwprofile.moc"
