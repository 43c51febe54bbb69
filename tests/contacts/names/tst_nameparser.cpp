/*
 * Tests the name splitting functions: NormalizeNameString, ParseFullName with a word source, and
 * the queries over the tokens it returns. Most tests use the fixture CSV tables through a
 * FixedNameWordSource. Some tests build small NameWordTables by hand, so only the rule under test
 * can decide the result. Each test makes its own TestEnv, which collects shown message boxes and
 * the error log. FailingSource drives the failure path, where the parser must report the error and
 * leave no output values behind.
 */
#include "contacts/names/NameCorrectionFunctions.h"
#include "contacts/names/NameWordCsv.h"
#include "platform/core/PlatformError.h"
#include "platform/mailstore/ContactRules.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace kw;
using namespace kw::contacts::names;

namespace {

// The function-local static makes the CSV folder load once per test process, and every test shares
// it. The tables are const, so no test can change what the others see.
std::shared_ptr<const NameWordTables> fixtureTables()
{
    static const auto tables =
        std::make_shared<const NameWordTables>(loadNameWordCsvFolder(QStringLiteral(KW_TEST_FIXTURES "/names")));
    return tables;
}

// acquire always throws, so any ParseFullName given this source has to take its error path. The
// message text reappears in the error log that failureReportsAndLeavesNoStaleParts checks.
class FailingSource : public NameWordSource
{
public:
    std::shared_ptr<const NameWordTables> acquire() override
    {
        throw PlatformError(errors::kFileNotFound, QStringLiteral("Datei nicht gefunden"));
    }
};

} // namespace

// QtTest runs each slot named x_data first and feeds its rows to the slot x; every row becomes a
// separate test case.
class TestNameParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalize_data();
    void normalize();
    void parse_data();
    void parse();
    void companyMarkers_data();
    void companyMarkers();
    void twoPeople_data();
    void twoPeople();
    void ownResultReadsBackTheSame_data();
    void ownResultReadsBackTheSame();
    void titleWindowInsideAcceptedOneIsRejected();
    void initialsAndParticle_data();
    void initialsAndParticle();
    void tokenTypeQuestions_data();
    void tokenTypeQuestions();
    void failureReportsAndLeavesNoStaleParts();
    void hostileInputNeverCrashes_data();
    void hostileInputNeverCrashes();
    void longNamesTakeLinearTime_data();
    void longNamesTakeLinearTime();
};

void TestNameParser::normalize_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Each separator becomes its own token padded by single blanks; semicolons are rewritten to
    // commas before padding.
    QTest::newRow("comma padded") << "Meier,Hans" << "Meier , Hans";
    QTest::newRow("semicolon becomes comma") << "Meier;Hans" << "Meier , Hans";
    QTest::newRow("hyphen padded") << "Hans-Peter" << "Hans - Peter";
    QTest::newRow("all brackets padded") << "(x)[y]{z}" << "( x ) [ y ] { z }";
    QTest::newRow("blank runs collapse, ends trimmed") << "  a   b  " << "a b";
    QTest::newRow("apostrophe kept") << "O'Brien" << "O'Brien";
    QTest::newRow("tab, nbsp and line break are blanks") << "a\tb\u00a0c\r\nd" << "a b c d";
    QTest::newRow("empty") << "" << "";
    // Separators with no word between them still come out as separate tokens, so ",;," gives three
    // commas.
    QTest::newRow("only separators") << ",;," << ", , ,";
}

void TestNameParser::normalize()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeNameString(input), expected);
}

void TestNameParser::parse_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("checkBusiness");
    QTest::addColumn<QStringList>("parts"); // title, first, middle, last, suffix
    QTest::addColumn<bool>("business");

    // check and business default to false, so most rows parse without the company test; only rows
    // that pass true ask for it.
    const auto row = [](const char *name, const QString &full, const QStringList &parts, bool check = false,
                        bool business = false) { QTest::newRow(name) << full << check << parts << business; };
    // Expected titles are compared with their exact inner blanks: the salutation is followed by
    // two blanks before a doctor title and by three before a diploma title or a degree.
    row("doctor, double first name", "Dr. Hans-Peter Meier", {"Herr  Dr.", "Hans-Peter", "", "Meier", ""});
    row("last name before comma", "Meier, Hans", {"Herr", "Hans", "", "Meier", ""});
    // With only first names and no surname, the last first name is taken as the surname; a single
    // first name (next row) stays a first name.
    row("two first names: last becomes surname", "Hans Peter", {"Herr", "Hans", "", "Peter", ""});
    row("semicolon like comma", "Meier; Hans", {"Herr", "Hans", "", "Meier", ""});
    row("empty", "", {"", "", "", "", ""});
    row("all blanks", "    ", {"", "", "", "", ""});
    row("single first name stays first name", "Hans", {"Herr", "Hans", "", "", ""});
    row("salutation and unknown word", "Herr Meier", {"Herr", "", "", "Meier", ""});
    // The salutation decides the title even when it disagrees with the first name's gender in the
    // tables.
    row("salutation wins over gender, a lone first name stays one", "Frau Hans", {"Frau", "Hans", "", "", ""});
    row("company marker found, parts kept", QStringLiteral("Müller GmbH"),
        {"", "", "", QStringLiteral("Müller GmbH"), ""}, true, true);
    row("company marker ignored unless asked", QStringLiteral("Müller GmbH"),
        {"", "", "", QStringLiteral("Müller GmbH"), ""}, false, false);
    row("leading hyphen joins nothing and is dropped", "-Meier", {"", "", "", "Meier", ""});
    row("unknown word in brackets joins last name", "Meier (Otto)", {"", "", "", "Meier (Otto)", ""});
    row("first name in brackets", "Meier (Hans)", {"Herr", "(Hans)", "", "Meier", ""});
    row("glued diploma title with bracket", "Dipl.-Ing. (FH) Hans Meier",
        {"Herr   Dipl.-Ing. (FH)", "Hans", "", "Meier", ""});
    row("hyphenated doctor title", "Dr.-Ing. Hans Meier", {"Herr  Dr.-Ing.", "Hans", "", "Meier", ""});
    row("all title kinds, double last name", "Prof. Dr. med. Anna Lena Schmidt-Weber",
        {"Frau Prof. Dr. med.", "Anna", "Lena", "Schmidt-Weber", ""});
    row("double first name of two women's names", "Anna-Lena Schmidt", {"Frau", "Anna-Lena", "", "Schmidt", ""});
    row("first name hyphened to surname", "Hans-Meier", {"", "", "", "Hans-Meier", ""});
    row("three first names", "Hans Peter Maria", {"Herr", "Hans", "Peter", "Maria", ""});
    row("surname Herr after first name", "Herr Hans Herr", {"Herr", "Hans", "", "Herr", ""});
    row("every Herr after the first name is surname", "Hans Herr Herr", {"Herr", "Hans", "", "Herr Herr", ""});
    row("surname Herr before comma", "Herr, Hans", {"Herr", "Hans", "", "Herr", ""});
    row("comma after a lone first name says nothing", "Hans ,", {"Herr", "Hans", "", "", ""});
    row("suffix", "Hans Meier jun.", {"Herr", "Hans", "", "Meier", "jun."});
    row("apostrophe kept", "O'Brien, Hans", {"Herr", "Hans", "", "O'Brien", ""});
    row("case-insensitive Unicode lookup", QStringLiteral("JÜRGEN MÜLLER"),
        {"Herr", QStringLiteral("JÜRGEN"), "", QStringLiteral("MÜLLER"), ""});
    row("decomposed umlaut finds table word", QStringLiteral("Ju\u0308rgen Meier"),
        {"Herr", QStringLiteral("Ju\u0308rgen"), "", "Meier", ""});
    row("gender neither M nor W: no salutation", "Kim Meier", {"", "Kim", "", "Meier", ""});
    row("degree after the name", "Anna Meier B.A.", {"Frau   B.A.", "Anna", "", "Meier", ""});
    // With the company check on, a couple joined by "&" is neither split into parts nor marked as
    // a company.
    row("ampersand couple is no company", QStringLiteral("Hans & Maria Müller"), {"", "", "", "", ""}, true, false);
    row("salutation before a lone first name", "Herr Hans", {"Herr", "Hans", "", "", ""});
    row("salutation, lone first name and suffix", "Herr Hans jun.", {"Herr", "Hans", "", "", "jun."});
    row("trailing hyphen is dropped", "Hans-", {"Herr", "Hans", "", "", ""});
    row("hyphen between different parts is dropped", "Hans - Dr. Meier", {"Herr  Dr.", "Hans", "", "Meier", ""});
    row("first name hyphened to surname leaves the next one first", "Hans-Meier Anna",
        {"Frau", "Anna", "", "Hans-Meier", ""});
    row("hyphen left at a part's edge is dropped", "Meier-Hans-Peter", {"Herr", "Peter", "", "Meier-Hans", ""});
    row("surname Herr after a salutation, then a comma", "Frau Herr Herr, Hans", {"Frau", "Hans", "", "Herr Herr", ""});
    // Without a first name, "Herr" between title words is read as the salutation, and the title
    // words around it merge into one title.
    row("title words apart read as one title", "Dr. Herr med.", {"Herr  Dr. med.", "", "", "", ""});
    row("tab and non-breaking space separate", QStringLiteral("Hans\t\u00a0Meier"), {"Herr", "Hans", "", "Meier", ""});
}

void TestNameParser::parse()
{
    QFETCH(QString, fullName);
    QFETCH(bool, checkBusiness);
    QFETCH(QStringList, parts);
    QFETCH(bool, business);

    test::TestEnv env;
    FixedNameWordSource words(fixtureTables());
    // This overload returns an optional; with a source that never fails, it must always hold a
    // value.
    const std::optional<ParsedName> r = ParseFullName(fullName, checkBusiness, words, env.messages);
    QVERIFY(r.has_value());
    QCOMPARE((QStringList{r->Title, r->FirstName, r->MiddleName, r->LastName, r->Suffix}), parts);
    QCOMPARE(r->IsBusiness, business);
    // A successful parse must not show any message box.
    QVERIFY(env.box.shown.isEmpty());
}

void TestNameParser::companyMarkers_data()
{
    // The table column picks where the marker goes: "word" matches whole words only, "end" matches
    // at the end of a word, and "instr" matches anywhere in the name.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("business");
    QTest::newRow("word: whole word") << "word" << "Consulting" << "Meier Consulting" << true;
    QTest::newRow("word: not inside a word") << "word" << "Consulting" << "Webconsulting" << false;
    QTest::newRow("word: hyphen makes a word") << "word" << "Consulting" << "Weber-Consulting" << true;
    QTest::newRow("word: several words") << "word" << "Co. KG" << "Meier & Co. KG" << true;
    QTest::newRow("end: at a word end") << "end" << "consulting" << "Webconsulting Meier" << true;
    QTest::newRow("end: not mid-word") << "end" << "consult" << "Consultingmeier" << false;
    QTest::newRow("instr: anywhere") << "instr" << "versicherung" << "Allversicherungen Nord" << true;
    QTest::newRow("instr: case-insensitive umlaut") << "instr" << QStringLiteral("ärzte")
                                                    << QStringLiteral("ÄRZTEHAUS NORD") << true;
    QTest::newRow("empty marker matches nothing") << "instr" << "" << "Hans Meier" << false;
}

void TestNameParser::companyMarkers()
{
    QFETCH(QString, table);
    QFETCH(QString, marker);
    QFETCH(QString, fullName);
    QFETCH(bool, business);

    // The tables hold only this one marker, so nothing else can make the name a company.
    auto tables = std::make_shared<NameWordTables>();
    if (table == "word")
        tables->addBusinessWord(marker);
    else if (table == "end")
        tables->addBusinessEnd(marker);
    else
        tables->addBusinessInStr(marker);
    FixedNameWordSource words(tables);
    test::TestEnv env;
    // The company test only runs when checkBusiness is true, so true is passed on every row.
    QCOMPARE(ParseFullName(fullName, true, words, env.messages)->IsBusiness, business);
}

void TestNameParser::twoPeople_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("checkBusiness");
    QTest::addColumn<bool>("couple");
    QTest::addColumn<bool>("business");
    QTest::newRow("und between salutations") << "Herr und Frau Max Mustermann" << true << true << false;
    QTest::newRow("und between first names") << "Max und Erika Mustermann" << false << true << false;
    QTest::newRow("ampersand between first names, company check on")
        << "Katharina & Peter Schneider" << true << true << false;
    QTest::newRow("u. between first names") << "Hans u. Maria Berg" << true << true << false;
    QTest::newRow("plus between first names") << "Hans + Lena Roth" << true << true << false;
    QTest::newRow("joiner in capitals") << "Herr UND Frau Meier" << true << true << false;
    QTest::newRow("name of a company with an ampersand")
        << QStringLiteral("Müller & Söhne GmbH") << true << false << true;
    QTest::newRow("ampersand before a word in no table") << "Schmidt & Partner" << true << false << true;
    QTest::newRow("joiner between a surname and a first name") << "Hans Meier und Anna" << false << false << false;
    QTest::newRow("initial U. in capitals joins nothing") << "Hans U. Peter" << false << false << false;
    QTest::newRow("joiner in front joins nothing") << "und Hans Meier" << false << false << false;
}

// A couple is left unsplit: no parts, and never a company.
void TestNameParser::twoPeople()
{
    QFETCH(QString, fullName);
    QFETCH(bool, checkBusiness);
    QFETCH(bool, couple);
    QFETCH(bool, business);
    test::TestEnv env;
    FixedNameWordSource words(fixtureTables());
    const std::optional<ParsedName> r = ParseFullName(fullName, checkBusiness, words, env.messages);
    QVERIFY(r.has_value());
    QCOMPARE(r->IsCouple, couple);
    QCOMPARE(r->IsBusiness, business);
    // QStringList(5) is five empty strings, so a couple must leave all five parts empty.
    if (couple)
        QCOMPARE((QStringList{r->Title, r->FirstName, r->MiddleName, r->LastName, r->Suffix}), QStringList(5));
    else
        QVERIFY(!r->LastName.isEmpty() || !r->FirstName.isEmpty());
}

void TestNameParser::ownResultReadsBackTheSame_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("maxWords");
    QTest::addColumn<bool>("checkBusiness");
    const QStringList written = {"Herr",     "Frau",  "Hans",       "Anna", "Kim", "Meier",      "Dr.",
                                 "Dr. med.", "Prof.", "Dipl.-Ing.", "jun.", ",",   "Hans-Peter", "und"};
    const QStringList marks = {"Herr", "Hans", "Anna", "Meier", "Dr.", "jun.", ",", "-", "(", ")", "&"};
    QTest::newRow("names as people write them, three words") << written << 3 << true;
    QTest::newRow("stray marks, four words, company check on") << marks << 4 << true;
    QTest::newRow("stray marks, four words, company check off") << marks << 4 << false;
}

// The name run writes the parts and the store rebuilds the full name from
// them; a second run reads that. Every name built from the words must read
// back as the parts it gave.
void TestNameParser::ownResultReadsBackTheSame()
{
    QFETCH(QStringList, words);
    QFETCH(int, maxWords);
    QFETCH(bool, checkBusiness);
    test::TestEnv env;
    FixedNameWordSource source(fixtureTables());
    const auto parts = [](const ParsedName &p) {
        return QStringList{p.Title, p.FirstName, p.MiddleName, p.LastName, p.Suffix};
    };
    QStringList differing;
    QList<int> at; // the word of each position, counted like digits
    // The counter starts empty, so the name with no words is tried first. When every digit
    // overflows, a new digit 0 is appended. The loop ends once the counter has more than maxWords
    // digits. For 14 words and 3 as the limit, that gives 1 + 14 + 196 + 2744 = 2955 names.
    while (at.size() <= maxWords) {
        QStringList name;
        for (const int k : std::as_const(at))
            name << words[k];
        const ParsedName first = *ParseFullName(name.join(' '), checkBusiness, source, env.messages);
        // Companies and couples are skipped, because the name run does not rewrite their parts.
        if (!first.IsBusiness && !first.IsCouple) {
            // composeFullName turns the five parts back into the full name that the store would
            // hold, so the second parse reads what a later run would read.
            const QString rebuilt = mailstore::contactrules::composeFullName(parts(first));
            const ParsedName again = *ParseFullName(rebuilt, checkBusiness, source, env.messages);
            // A couple read again is left alone by the run, so it stays too.
            if (!again.IsCouple && (parts(again) != parts(first) || again.IsBusiness))
                differing << name.join(' ') + " -> " + rebuilt + " -> " + parts(again).join('|');
        }
        int k = 0;
        while (k < at.size() && ++at[k] == words.size())
            at[k++] = 0;
        if (k == at.size())
            at.append(0);
    }
    // Only the count and the first five differing names go into the failure text, which keeps the
    // output short when many differ.
    QVERIFY2(differing.isEmpty(),
             qPrintable(QString::number(differing.size()) + ": " + differing.mid(0, 5).join("; ")));
}

void TestNameParser::titleWindowInsideAcceptedOneIsRejected()
{
    // "Ing.(FH)" starts inside the accepted "Dipl.-Ing." and is not taken.
    auto tables = std::make_shared<NameWordTables>();
    tables->addTitleDipl("Dipl.-Ing.");
    tables->addTitleDipl("Ing.(FH)");
    tables->addHyphen("-");
    tables->addFirstName("Hans", "M");
    FixedNameWordSource words(tables);
    test::TestEnv env;
    const auto r = ParseFullName("Dipl.-Ing. (FH) Hans Meier", false, words, env.messages);
    // "Dipl.-Ing." is accepted as the diploma title, and the leftover "(FH)" is not taken as a
    // title.
    QCOMPARE(r->Title, QString("Herr   Dipl.-Ing."));
    // The leftover "(FH)" joins the surname instead.
    QCOMPARE(r->LastName, QString("(FH) Meier"));
}

void TestNameParser::initialsAndParticle_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("U. is a first name even when a title table holds it") << "U. Meier" << "U." << "Meier";
    QTest::newRow("v. is never a first name") << "v. Meier" << "" << "v. Meier";
    // The lookup of "U." is exact, so lowercase "u." is not read as an initial, and it ends up in
    // neither the first nor the last name.
    QTest::newRow("only exactly U.") << "u. Meier" << "" << "Meier";
}

void TestNameParser::initialsAndParticle()
{
    QFETCH(QString, fullName);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Both "U." and "v." are listed as male first names, and "U." is also a professor title. The
    // expected parts show which table wins for each.
    auto tables = std::make_shared<NameWordTables>();
    for (const char *word : {"U.", "v."})
        tables->addFirstName(word, "M");
    tables->addTitleProf("U.");
    FixedNameWordSource words(tables);
    test::TestEnv env;
    const auto r = ParseFullName(fullName, false, words, env.messages);
    QCOMPARE(r->FirstName, first);
    QCOMPARE(r->LastName, last);
}

void TestNameParser::tokenTypeQuestions_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("first");
    const char *name = "Prof. Dr. med. Anna Lena Schmidt-Weber";
    // The tokens are Prof.(0) Dr.(1) med.(2) Anna(3) Lena(4) Schmidt(5) -(6) Weber(7). So there
    // are three LastName tokens: the second is at 6 and the first at 5.
    QTest::newRow("three last-name tokens") << name << "LastName" << 3 << 6 << 5;
    QTest::newRow("one doctor title of two tokens") << name << "TitleDr" << 2 << 2 << 1;
    // When the type is absent, FirstTokenTypeIndex returns the token count (8), while
    // FindTokenType returns -1.
    QTest::newRow("type absent") << name << "Address" << 0 << -1 << 8;
    QTest::newRow("types compared exactly") << name << "lastname" << 0 << -1 << 8;
    // With no tokens, FirstTokenTypeIndex returns the count, 0.
    QTest::newRow("no tokens") << "" << "LastName" << 0 << -1 << 0;
}

void TestNameParser::tokenTypeQuestions()
{
    QFETCH(QString, fullName);
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(int, second);
    QFETCH(int, first);
    test::TestEnv env;
    FixedNameWordSource words(fixtureTables());
    const NameTokens t = ParseFullName(fullName, false, words, env.messages)->tokens;
    QCOMPARE(CountTokenType(t, type), count);
    QCOMPARE(FindTokenType(t, type, 2), second);
    // Asking for the occurrence one past the count must always give -1.
    QCOMPARE(FindTokenType(t, type, count + 1), -1);
    QCOMPARE(FirstTokenTypeIndex(t, type), first);
}

void TestNameParser::failureReportsAndLeavesNoStaleParts()
{
    test::TestEnv env;
    FailingSource words;
    QVERIFY(!ParseFullName("Hans Meier", true, words, env.messages).has_value());

    QString title = "Herr", first = "Hans", middle = "Otto", last = "Meier", suffix = "jun.";
    bool business = true;
    // The output parameters start out filled on purpose. The false return must come with all five
    // strings cleared and the business flag reset.
    QVERIFY(!ParseFullName("Anna Schmidt", title, first, middle, last, suffix, business, true, words, env.messages));
    QCOMPARE((QStringList{title, first, middle, last, suffix}), QStringList(5, QString()));
    QVERIFY(!business);

    // There is one message box for each of the two failed calls.
    QCOMPARE(env.box.shown.size(), 2);
    QCOMPARE(env.box.shown.first().title, QString("Fehler!"));
    QVERIFY(env.errorLog().contains("Sub: 2502\r\n"));
    QVERIFY(env.errorLog().contains("Err. No.: 53, Err. Des.: Datei nicht gefunden, Info: "));
}

void TestNameParser::hostileInputNeverCrashes_data()
{
    QTest::addColumn<QString>("fullName");
    QStringList many;
    // Each word is followed by its own hyphen, and "Dr." falls on every third word. This gives a
    // long chain of hyphen joins to resolve.
    for (int i = 0; i < 200; ++i)
        many << (i % 3 ? "Hans" : "Dr.") << "-";
    QTest::newRow("200 tokens") << many.join(' ');
    QTest::newRow("only separators") << ", ; - ( ) [ ] { }";
    QTest::newRow("unbalanced brackets") << "((( Meier ]]";
    QTest::newRow("brackets only") << "()";
    QTest::newRow("hyphens only") << "- - -";
    QTest::newRow("commas only") << ",,,,";
    QTest::newRow("control characters") << QString::fromUtf8("\x01\x02 Hans \x7f");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "Meier";
    QTest::newRow("sql quote") << "Meier'; DROP TABLE T_FirstNames; --";
}

void TestNameParser::hostileInputNeverCrashes()
{
    QFETCH(QString, fullName);
    test::TestEnv env;
    FixedNameWordSource words(fixtureTables());
    const auto r = ParseFullName(fullName, true, words, env.messages);
    QVERIFY(r.has_value());
    // The token list and its parallel type list must stay the same length whatever the input.
    QCOMPARE(r->tokens.count(), int(r->tokens.type.size()));
    for (const QString &part : {r->Title, r->FirstName, r->MiddleName, r->LastName, r->Suffix})
        QVERIFY(!part.startsWith(' ') && !part.endsWith(' '));
}

void TestNameParser::longNamesTakeLinearTime_data()
{
    // A pasted text of a few hundred kilobytes must not hang the caller: work
    // that grows with the square of the token count would take minutes here.
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<int>("middleLength");
    QTest::addColumn<int>("lastLength");
    const auto repeated = [](const char *word, int n) { return QStringList(n, QString(word)).join(' '); };
    // The first "Hans" is the first name and the last one is the surname. The other 99998 are
    // joined by single blanks: 99998 × 4 + 99997 = 99998 × 5 − 1 characters.
    QTest::newRow("100,000 first names: all but two are middle names")
        << repeated("Hans", 100000) << 99998 * 5 - 1 << 4;
    // The result is 100000 words of five letters plus 99999 blanks, which is 100000 × 6 − 1.
    QTest::newRow("100,000 unknown words make one last name") << repeated("Meier", 100000) << 0 << 100000 * 6 - 1;
    // The first "Herr" is the salutation, and the 49999 after it form the surname: 49999 × 5 − 1
    // characters.
    QTest::newRow("50,000 salutations after 50,000 titles: all but the first are surnames")
        << repeated("Dr.", 50000) + " " + repeated("Herr", 50000) << 0 << 49999 * 5 - 1;
}

void TestNameParser::longNamesTakeLinearTime()
{
    QFETCH(QString, fullName);
    QFETCH(int, middleLength);
    QFETCH(int, lastLength);
    test::TestEnv env;
    FixedNameWordSource words(fixtureTables());
    QElapsedTimer timer;
    timer.start();
    const auto r = ParseFullName(fullName, true, words, env.messages);
    const qint64 ms = timer.elapsed();
    QVERIFY(r.has_value());
    QCOMPARE(int(r->MiddleName.size()), middleLength);
    QCOMPARE(int(r->LastName.size()), lastLength);
    // The timing is taken only around ParseFullName, so the 2000 ms limit covers the parse alone.
    QVERIFY2(ms < 2000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
}

QTEST_GUILESS_MAIN(TestNameParser)
#include "tst_nameparser.moc"
