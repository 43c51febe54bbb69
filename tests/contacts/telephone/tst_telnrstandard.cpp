/*
 * Checks TelNrStandard::FormatTelNumber and FormatNumberBlocks against a fixture database holding
 * the two code tables, built once per run, and against settings kept in a separate TestEnv for
 * each test. Each case saves its settings first, opens a refdb::Database on either the shared
 * fixture or a writable copy, then compares the returned text, the changed flag and the messages
 * the environment recorded. Tests that edit, overwrite, remove or damage the file do so between
 * two calls on one Database object, so each call must see the file as it is now. An unusable table
 * or file is expected to give an empty result, changed false and exactly one message.
 */
#include "contacts/telephone/TelNrStandard.h"

#include "platform/refdb/Connection.h"
#include "platform/refdb/Database.h"
#include "platform/refdb/FixtureDatabase.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

using namespace kw;
using namespace kw::contacts::telephone;

using SettingList = QList<QPair<QString, QString>>;
// The pair list needs meta-type registration here as well, because this file builds a test program
// of its own.
Q_DECLARE_METATYPE(SettingList)

namespace {

// A QVERIFY inside this helper returns only from the helper, but the failure is still recorded
// against the running test.
void saveAll(test::TestEnv &env, const SettingList &settings)
{
    for (const auto &[name, value] : settings)
        QVERIFY(env.settings.SaveSetting(name, value));
}

// Wraps FormatTelNumber, which reports through its bool reference whether it changed the input.
// The flag starts true and is copied out only when the caller passes a pointer.
QString formatted(test::TestEnv &env, refdb::Database &db, const QString &input, bool *changed = nullptr)
{
    bool flag = true;
    const QString result = TelNrStandard::FormatTelNumber(input, flag, env.settings, env.messages, db);
    if (changed)
        *changed = flag;
    return result;
}

} // namespace

// All tests share one fixture built in initTestCase; tests that change the file work on a copy
// made by scratchCopy in their own environment.
class TestTelNrStandard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the fixture inside m_dir; QTemporaryDir deletes the directory when the test object
    // is destroyed.
    QString m_fixture;

    // Copies the fixture to KontorwerkPub.db in the environment's program folder and makes it
    // writable by its owner, so a test can edit, damage or remove it. Copying again is also how a
    // removed file is brought back.
    QString scratchCopy(test::TestEnv &env)
    {
        const QString path = env.programFolder() + QStringLiteral("/KontorwerkPub.db");
        QFile::copy(m_fixture, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

private Q_SLOTS:
    void initTestCase();
    void formats_data();
    void formats();
    void textThatIsNotOneNumber_data();
    void textThatIsNotOneNumber();
    void numberBlocks_data();
    void numberBlocks();
    void savedSettingChangesTheNextResult_data();
    void savedSettingChangesTheNextResult();
    void editedTableChangesTheNextResult_data();
    void editedTableChangesTheNextResult();
    void trunkDigitAfterCountryCode_data();
    void trunkDigitAfterCountryCode();
    void databaseCopiedOverInPlaceChangesTheNextResult();
    void unusableDatabaseIsReportedWith801_data();
    void unusableDatabaseIsReportedWith801();
    void brokenTableIsReportedOnlyWhenItIsRead_data();
    void brokenTableIsReportedOnlyWhenItIsRead();
    void countryRowWithoutCodeIsReported();
    void hostileInputsStayHarmless_data();
    void hostileInputsStayHarmless();
};

// Runs once before the first test; if the temporary directory cannot be created, the run stops
// here.
void TestTelNrStandard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Only the two tables the formatter reads are put into the fixture.
    m_fixture = test::buildFixtureDatabase(m_dir.filePath(QStringLiteral("fixture.db")),
                                           {QStringLiteral("T_CountryCodes"), QStringLiteral("T_CountryAndAreaCodes")});
}

// Each row gives the input, the settings saved first and the expected text. With none the defaults
// apply, and the home country is then 49.
void TestTelNrStandard::formats_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("expected");
    const SettingList none;
    const SettingList subscriberBlocks{{"UseNumberBlocksAreaPres", "1"}, {"BlockS1", "3"}, {"BlockS2", "3"}};

    // Worked examples.
    QTest::newRow("trunk prefix, area code and extension") << "(0711) 123 456-78" << none << "+49 (711) 123456-78";
    // With these blocks, 123456 becomes "123 456", and the extension "-78" follows the last block
    // without being split.
    QTest::newRow("subscriber blocks end before the extension") << "(0711) 123 456-78" << subscriberBlocks << "+49 (711) 123 456-78";
    QTest::newRow("plus sign, area code without trunk prefix") << "+33 1 23 45 67 89" << none << "+33 (1) 23456789";
    // SchweizKonv is on by default, so the old area code 1 after country 41 is written as 44.
    QTest::newRow("old Zurich area code becomes 44") << "0041 1 765 43 21" << none << "+41 (44) 7654321";
    QTest::newRow("old Zurich area code kept when switched off") << "0041 1 765 43 21" << SettingList{{"SchweizKonv", "0"}} << "+41 (1) 7654321";
    QTest::newRow("country without area codes") << "00423 765 4321" << none << "+423 7654321";
    QTest::newRow("no prefix of any kind") << "765432" << none << "765432";

    // Prefixes and country recognition.
    QTest::newRow("two extension separators, rightmost counts") << "0711 12-34-56" << none << "+49 (711) 1234-56";
    QTest::newRow("plus followed by the international prefix") << "+0049 711 1234" << none << "+49 (711) 1234";
    QTest::newRow("blank before plus and prefix") << " +0049 711 1234" << none << "+49 (711) 1234";
    QTest::newRow("label before the plus") << "Fax: +49 711 1234" << none << "+49 (711) 1234";
    // With Plus on, digits that begin with a known country code are read as international without
    // any prefix.
    QTest::newRow("Plus on: country code without prefix") << "49711123456" << SettingList{{"Plus", "1"}} << "+49 (711) 123456";
    QTest::newRow("Plus off: bare country code not recognised") << "49711123456" << none << "49711123456";
    // 423 has no trunk prefix, yet the number counts as recognised and is rewritten.
    QTest::newRow("country without trunk prefix counts as recognised") << "00423/7654321" << none << "+423 7654321";
    QTest::newRow("unknown country code") << "00999 123456" << none << "00999 123456";
    // IgnoreCountryCode replaces the written 33 with the home country 49, and 711 is then looked
    // up there.
    QTest::newRow("IgnoreCountryCode writes the home country") << "0033 711 1234" << SettingList{{"IgnoreCountryCode", "1"}} << "+49 (711) 1234";
    // A stored "-1" gives the same result as "1".
    QTest::newRow("Plus stored as another number") << "49711123456" << SettingList{{"Plus", "-1"}} << "+49 (711) 123456";
    // A value that is not a number leaves SchweizKonv at its default, so the Zurich code still
    // converts.
    QTest::newRow("SchweizKonv not a number keeps its default") << "0041 1 765 43 21" << SettingList{{"SchweizKonv", "ja"}} << "+41 (44) 7654321";
    QTest::newRow("international prefix is trimmed") << "+49 711 1234" << SettingList{{"IDDP", " 00 "}} << "+49 (711) 1234";
    QTest::newRow("other international prefix") << "011 49 711 1234" << SettingList{{"IDDP", "011"}} << "+49 (711) 1234";
    QTest::newRow("home country from the settings") << "01 23 45 67 89" << SettingList{{"CountryCode", " 33 "}} << "+33 (1) 23456789";
    QTest::newRow("other home trunk prefix") << "8 711 1234" << SettingList{{"NDDP", "8"}} << "+49 (711) 1234";

    // Area codes.
    QTest::newRow("shortest area code wins") << "02212 3456" << none << "+49 (221) 23456";
    // After "0039" the written 0 is dropped as a trunk prefix, and the second lookup with that
    // digit put back finds 06.
    QTest::newRow("area code with trunk digit, second query") << "0039 06 1234567" << none << "+39 (06) 1234567";
    // With no written 0 there is no second lookup, and 6 alone is not in the table, so the input
    // stays.
    QTest::newRow("second query only after a removed trunk prefix") << "0039 6 1234567" << none << "0039 6 1234567";
    QTest::newRow("area code not in the table") << "040 123456" << none << "040 123456";
    // A known country with an unknown area code is left as typed, not partly rewritten.
    QTest::newRow("area code not in the table, country given") << "+49 40 123456" << none << "+49 40 123456";
    QTest::newRow("Vienna") << "+43 1 234 56 78" << none << "+43 (1) 2345678";
    QTest::newRow("North America") << "+1 212 555 0100" << none << "+1 (212) 5550100";

    // Extension separator at the ends.
    QTest::newRow("separator at the end dropped") << "0711 1234-" << none << "+49 (711) 1234";
    QTest::newRow("separator right after the area code dropped") << "0711-1234" << none << "+49 (711) 1234";
    QTest::newRow("other input separator") << "0711 1234/56" << SettingList{{"DurchwahlTrenn", "/"}} << "+49 (711) 1234-56";
    // A DurchwahlTrenn of two characters never matches a single character, so the "-" is dropped
    // and the digits join into 123456.
    QTest::newRow("input separator of two characters never matches") << "0711 1234-56" << SettingList{{"DurchwahlTrenn", "--"}} << "+49 (711) 123456";
    // Output separators are written as stored, blanks and letters included.
    QTest::newRow("output separator of several characters") << "0711 1234-56" << SettingList{{"DurchwahlTrennOut", " App. "}} << "+49 (711) 1234 App. 56";
    QTest::newRow("quote as output separator") << "0711 1234-56" << SettingList{{"DurchwahlTrennOut", "'"}} << "+49 (711) 1234'56";
    QTest::newRow("percent as output separator") << "0711 1234-56" << SettingList{{"DurchwahlTrennOut", "%"}} << "+49 (711) 1234%56";

    // Filters.
    QTest::newRow("country filter, other country") << "0711 1234" << SettingList{{"FilterTel", "1"}, {"FilterCountry", "1"}, {"FilterCountryStr", "43"}} << "0711 1234";
    // FilterCountryStr is trimmed before it is compared.
    QTest::newRow("country filter, same country") << "0711 1234" << SettingList{{"FilterTel", "1"}, {"FilterCountry", "1"}, {"FilterCountryStr", " 49 "}} << "+49 (711) 1234";
    QTest::newRow("area filter, other area") << "0711 1234" << SettingList{{"FilterTel", "1"}, {"FilterArea", "1"}, {"FilterAreaStr", "30"}} << "0711 1234";
    QTest::newRow("filters ignored without FilterTel") << "0711 1234" << SettingList{{"FilterCountry", "1"}, {"FilterCountryStr", "43"}} << "+49 (711) 1234";

    // Layout.
    QTest::newRow("IDDPOut is trimmed") << "0711 1234" << SettingList{{"IDDPOut", " + "}} << "+49 (711) 1234";
    QTest::newRow("IDDPOut as digits") << "0711 1234" << SettingList{{"IDDPOut", "00"}} << "0049 (711) 1234";
    // With both area separators set to "-", the brackets of the default layout disappear, giving
    // "+49-711-1234".
    QTest::newRow("own area separators") << "0711 1234" << SettingList{{"VorwahlTrennOut1", "-"}, {"VorwahlTrennOut2", "-"}} << "+49-711-1234";
    // For a number without an area code, the BlockT lengths 3 and 2 split 7654321 into "765 43
    // 21".
    QTest::newRow("blocks without area code") << "00423 765 4321" << SettingList{{"UseNumberBlocksAreaNo", "1"}, {"BlockT1", "3"}, {"BlockT2", "2"}} << "+423 765 43 21";
    // The area code is converted to 44 first. Its two digits exactly fill BlockA1's 2, so no split
    // appears inside it, while BlockS1 puts a separator after 765.
    QTest::newRow("Zurich conversion after area blocks") << "0041 1 765 43 21" << SettingList{{"UseNumberBlocksAreaPres", "1"}, {"BlockA1", "2"}, {"BlockS1", "3"}} << "+41 (44) 765 4321";

    // Hostile but meaningful input.
    QTest::newRow("blank input") << "   " << none << "";
    // Text with separators but no digits is returned unchanged.
    QTest::newRow("only separators") << " - / ( ) . " << none << " - / ( ) . ";
    QTest::newRow("quotes and percent around digits") << "'0711' %1234" << none << "+49 (711) 1234";
    // Digits from other scripts, including full-width digits and digits outside the Basic
    // Multilingual Plane, are read as their ASCII values.
    QTest::newRow("Arabic-Indic digits") << "٠٧١١ ١٢٣٤" << none << "+49 (711) 1234";
    QTest::newRow("full-width digits") << "０７１１ １２３４" << none << "+49 (711) 1234";
    QTest::newRow("mathematical digits outside the BMP") << "𝟎𝟕𝟏𝟏 𝟏𝟐𝟑𝟒" << none << "+49 (711) 1234";
    // With a quote in the CountryCode setting, no home country is found, so the number is left as
    // typed.
    QTest::newRow("quote in the home country setting") << "0711 1234" << SettingList{{"CountryCode", "49' OR '1'='1"}} << "0711 1234";
    // With "%" as the trunk prefix, the input stays as typed, so "%" is not taken as a prefix that
    // matches here.
    QTest::newRow("percent as home trunk prefix") << "%711 1234" << SettingList{{"NDDP", "%"}} << "%711 1234";
}

void TestTelNrStandard::formats()
{
    QFETCH(QString, input);
    QFETCH(SettingList, settings);
    QFETCH(QString, expected);
    test::TestEnv env;
    saveAll(env, settings);
    refdb::Database db(m_fixture);
    bool changed = false;
    QCOMPARE(formatted(env, db, input, &changed), expected);
    // Blank input gives "" yet counts as unchanged.
    QCOMPARE(changed, expected != input && !input.trimmed().isEmpty());
    // No row raises a message when the fixture database is used.
    QCOMPARE(env.box.shown.size(), 0);
}

void TestTelNrStandard::textThatIsNotOneNumber_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("expected"); // "" when left as it stands
    const SettingList none;
    // Left as they stand: the digits alone would make another number.
    QTest::newRow("extension written as a word") << "0711 123456 ext. 12" << none << "";
    QTest::newRow("extension after a semicolon") << "+49 711 123456;ext=5" << none << "";
    QTest::newRow("two numbers joined by a word") << "0711-123456 oder 0711-654321" << none << "";
    QTest::newRow("letters for digits") << "0711-FLOWERS" << none << "";
    QTest::newRow("remark after the number") << "089 1234 privat" << none << "";
    QTest::newRow("two numbers, semicolon") << "0711 123456; 089 654321" << none << "";
    QTest::newRow("two numbers, comma") << "0711 123456, 089 654321" << none << "";
    QTest::newRow("two numbers, two lines") << "0711 123456\n089 654321" << none << "";
    QTest::newRow("two numbers, second with plus") << "0711 123456 +49 89 654321" << none << "";
    QTest::newRow("area code alone") << "+49711" << none << "";
    QTest::newRow("area code and extension separator alone") << "0711-" << none << "";
    QTest::newRow("Arabic word after Arabic-Indic digits") << "٠٧١١ ١٢٣٤ داخلي" << none << "";
    QTest::newRow("letter outside the BMP after the number") << "0711 1234 𝐀" << none << "";
    // One number: as before.
    QTest::newRow("label before the number") << "Tel. 0711/99-0" << none << "+49 (711) 99-0";
    QTest::newRow("fax prefix before the number") << "Fax: 0711 1234" << none << "+49 (711) 1234";
    QTest::newRow("letter as the recognised extension separator")
        << "0711 1234x56" << SettingList{{"DurchwahlTrenn", "x"}} << "+49 (711) 1234-56";
    QTest::newRow("semicolon at the end") << "0711 1234;" << none << "+49 (711) 1234";
    QTest::newRow("comma as the recognised extension separator")
        << "0711 1234,5" << SettingList{{"DurchwahlTrenn", ","}} << "+49 (711) 1234-5";
    QTest::newRow("slashes and brackets") << "(0711) 12/34-5" << none << "+49 (711) 1234-5";
    // With "." recognised, " App. " in output that is already written reads back as an extension
    // separator, so a second run gives the same text.
    QTest::newRow("letters in the written layout, second run")
        << "+49 (711) 1234 App. 56" << SettingList{{"DurchwahlTrenn", "."}, {"DurchwahlTrennOut", " App. "}}
        << "+49 (711) 1234 App. 56";
}

// Through the test dialog's entry: the settings store and the database.
void TestTelNrStandard::textThatIsNotOneNumber()
{
    QFETCH(QString, input);
    QFETCH(SettingList, settings);
    QFETCH(QString, expected);
    test::TestEnv env;
    saveAll(env, settings);
    refdb::Database db(m_fixture);
    // Both flags start at a value the row may have to overturn. changed starts true, so rows whose
    // output equals the input show that the call clears it. notOneNumber starts as the opposite of
    // the expected verdict, so the call must write it.
    bool changed = true;
    bool notOneNumber = !expected.isEmpty();
    const QString out = TelNrStandard::FormatTelNumber(input, changed, env.settings, env.messages, db, &notOneNumber);
    // Text that is not one number is returned exactly as given.
    QCOMPARE(out, expected.isEmpty() ? input : expected);
    QCOMPARE(notOneNumber, expected.isEmpty());
    QCOMPARE(changed, out != input);
    QCOMPARE(env.box.shown.size(), 0);
}

// kind names the setting family (BlockS, BlockA or BlockT), whose lengths are stored under that
// name followed by a block number.
void TestTelNrStandard::numberBlocks_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blocks stop before the extension") << "123456-78" << "BlockS" << SettingList{{"BlockS1", "3"}, {"BlockS2", "3"}} << "123 456-78";
    // Blocks of 3 and then 4 are asked of 5 digits, so the second block takes the 2 digits that
    // are left.
    QTest::newRow("lengths past the end") << "12345" << "BlockS" << SettingList{{"BlockS1", "3"}, {"BlockS2", "4"}} << "123 45";
    // BlockS3 would start after the last digit, so no separator is added at the end.
    QTest::newRow("no separator after the last digit") << "123456" << "BlockS" << SettingList{{"BlockS1", "3"}, {"BlockS2", "3"}, {"BlockS3", "2"}} << "123 456";
    // Non-numeric, blank and negative lengths all act as 0. A length of 0 adds no separator and
    // does not stop the blocks that follow it.
    QTest::newRow("non-numeric length counts as 0") << "123456" << "BlockS" << SettingList{{"BlockS1", "x"}, {"BlockS2", "3"}} << "123 456";
    QTest::newRow("blank length counts as 0") << "123456" << "BlockS" << SettingList{{"BlockS1", " "}} << "123456";
    QTest::newRow("negative length counts as 0") << "123456" << "BlockS" << SettingList{{"BlockS1", "-2"}, {"BlockS2", "3"}} << "123 456";
    QTest::newRow("zero length between blocks adds nothing") << "1234567" << "BlockS" << SettingList{{"BlockS1", "2"}, {"BlockS3", "2"}} << "12 34 567";
    // 2.5 rounds half to even, down to 2, giving "12 3456".
    QTest::newRow("fraction rounds to even") << "123456" << "BlockS" << SettingList{{"BlockS1", "2.5"}} << "12 3456";
    // BlockA3 has no effect because area codes use only two blocks, so 71111 becomes "7 1 111".
    QTest::newRow("area code has two blocks only") << "71111" << "BlockA" << SettingList{{"BlockA1", "1"}, {"BlockA2", "1"}, {"BlockA3", "1"}} << "7 1 111";
    // Numbers without an area code use BlockTrennAreaNo as their block separator.
    QTest::newRow("number without area code uses its separator") << "1234567" << "BlockT" << SettingList{{"BlockT1", "3"}, {"BlockTrennAreaNo", "/"}} << "123/4567";
    // A block longer than the digits before the extension separator splits nothing, and the later
    // block is not used either.
    QTest::newRow("block crossing the extension") << "123456-78" << "BlockS" << SettingList{{"BlockS1", "8"}, {"BlockS2", "3"}} << "123456-78";
    // With nothing before the separator, there is nothing to split.
    QTest::newRow("extension separator first") << "-78" << "BlockS" << SettingList{{"BlockS1", "2"}, {"BlockS2", "1"}} << "-78";
    // The extension boundary is the stored DurchwahlTrennOut, however long, so " ext. 78" stays
    // whole.
    QTest::newRow("long extension separator") << "123456 ext. 78" << "BlockS" << SettingList{{"DurchwahlTrennOut", " ext. "}, {"BlockS1", "3"}, {"BlockS2", "3"}} << "123 456 ext. 78";
    QTest::newRow("empty digits") << "" << "BlockS" << SettingList{{"BlockS1", "3"}} << "";
    // A length of 1e300 is larger than any int, yet the digits come back unchanged.
    QTest::newRow("huge length") << "123" << "BlockS" << SettingList{{"BlockS1", "1e300"}} << "123";
}

void TestTelNrStandard::numberBlocks()
{
    QFETCH(QString, digits);
    QFETCH(QString, kind);
    QFETCH(SettingList, settings);
    QFETCH(QString, expected);
    test::TestEnv env;
    saveAll(env, settings);
    // FormatNumberBlocks needs only the digits, the kind and the settings; no database is opened.
    QCOMPARE(TelNrStandard::FormatNumberBlocks(digits, kind, env.settings), expected);
}

// Each row saves one setting several times and makes a call after each save; the expected texts
// pair with the values by position.
void TestTelNrStandard::savedSettingChangesTheNextResult_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    // The three values have the same length, so each result differs only by the value saved just
    // before it.
    QTest::newRow("output prefix, same length each time") << "IDDPOut" << QStringList{"1", "2", "3"} << QStringList{"149 (711) 1234-5", "249 (711) 1234-5", "349 (711) 1234-5"};
    QTest::newRow("extension separator") << "DurchwahlTrennOut" << QStringList{"/", "x"} << QStringList{"+49 (711) 1234/5", "+49 (711) 1234x5"};
    // The test itself sets up a country filter for 43. Saving FilterTel "1" then leaves the
    // home-country number as typed, and "0" lets it be formatted again.
    QTest::newRow("filter switched on and off") << "FilterTel" << QStringList{"1", "0"} << QStringList{"0711 1234-5", "+49 (711) 1234-5"};
}

void TestTelNrStandard::savedSettingChangesTheNextResult()
{
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    test::TestEnv env;
    // The filter values have no effect until FilterTel is saved.
    saveAll(env, {{"FilterCountry", "1"}, {"FilterCountryStr", "43"}});
    refdb::Database db(m_fixture);
    // A first call before any change, so the calls that follow show a later save is seen by the
    // same Database object.
    QCOMPARE(formatted(env, db, "0711 1234-5"), QStringLiteral("+49 (711) 1234-5"));
    for (int i = 0; i < values.size(); ++i) {
        QVERIFY(env.settings.SaveSetting(name, values.at(i)));
        QCOMPARE(formatted(env, db, "0711 1234-5"), expected.at(i));
    }
}

// Each statement runs between two calls on one Database object; before and after are the results
// on either side of it.
void TestTelNrStandard::editedTableChangesTheNextResult_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("area code added") << "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('49', '40')"
                                     << "040 123456" << "040 123456" << "+49 (40) 123456";
    QTest::newRow("area code changed") << "UPDATE T_CountryAndAreaCodes SET AreaCode = '712' WHERE AreaCode = '711'"
                                       << "0711 1234" << "+49 (711) 1234" << "0711 1234";
    // A NULL area row makes 49 a country without area codes, so 711 stays part of the subscriber
    // number: "+49 7111234".
    QTest::newRow("NULL row added: country without area codes") << "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('49', NULL)"
                                                                << "0711 1234" << "+49 (711) 1234" << "+49 7111234";
    // Once 43 has no trunk prefix, the written 01 is no longer reduced to 1, and the input stays.
    QTest::newRow("trunk prefix removed from the country") << "UPDATE T_CountryCodes SET NationalDDPrefix = NULL WHERE CountryCode = '43'"
                                                          << "0043 01 2345" << "+43 (1) 2345" << "0043 01 2345";
    // Once 33 is gone from the country table, the number is no longer recognised.
    QTest::newRow("country code changed") << "UPDATE T_CountryCodes SET CountryCode = '34' WHERE CountryCode = '33'"
                                          << "0033 1 2345" << "+33 (1) 2345" << "0033 1 2345";
}

// A file copied over the database in place (same inode) whose header says
// the same number of commits as the old one: SQLite cannot tell them apart.
void TestTelNrStandard::databaseCopiedOverInPlaceChangesTheNextResult()
{
    test::TestEnv env;
    const QString path = scratchCopy(env);
    const QString other = env.path(QStringLiteral("other.db"));
    QVERIFY(QFile::copy(path, other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    // The second copy loses its 711 row, so it formats "0711 1234" differently from the first.
    refdb::Connection::Open(other, refdb::Connection::Mode::ReadWrite)
        .Execute("DELETE FROM T_CountryAndAreaCodes WHERE AreaCode = '711'");
    // The first copy is also written once, so both files have seen one write each and their header
    // bytes agree.
    refdb::Connection::Open(path, refdb::Connection::Mode::ReadWrite)
        .Execute("UPDATE T_CountryAndAreaCodes SET Place = 'Stadt' WHERE AreaCode = '711'");
    refdb::Database db(path);
    // The Database reads the first file before it is overwritten.
    QCOMPARE(formatted(env, db, "0711 1234"), QStringLiteral("+49 (711) 1234"));

    QFile source(other);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    QFile target(path);
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.read(40).mid(24), bytes.mid(24, 16)); // same commit count, size and free list
    target.close();
    QThread::msleep(20); // file times advance in clock ticks; a copy comes later than that anyway
    QVERIFY(target.open(QIODevice::ReadWrite)); // no truncation: the file keeps its inode and size
    QCOMPARE(target.write(bytes), bytes.size());
    target.close();
    // Once the second file's bytes are in place, the 711 row is gone and the number is left as
    // typed, which shows the next call reads the new content.
    QCOMPARE(formatted(env, db, "0711 1234"), QStringLiteral("0711 1234"));
}

void TestTelNrStandard::editedTableChangesTheNextResult()
{
    QFETCH(QString, statement);
    QFETCH(QString, input);
    QFETCH(QString, before);
    QFETCH(QString, after);
    test::TestEnv env;
    const QString path = scratchCopy(env);
    refdb::Database db(path);
    // One call before the statement, so the Database has already opened and read the file.
    QCOMPARE(formatted(env, db, input), before);
    // The edit goes through a read-write connection of its own, separate from the Database object.
    refdb::Connection::Open(path, refdb::Connection::Mode::ReadWrite).Execute(statement);
    QCOMPARE(formatted(env, db, input), after);
}

void TestTelNrStandard::trunkDigitAfterCountryCode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("russianAreaCodes"); // else Russia has only its NULL row
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("expected");
    const SettingList none;
    // Countries with a trunk prefix and no area codes: the digit is part of the number.
    QTest::newRow("St Petersburg, no area rows") << "+7 812 123 45 67" << false << none << "+7 8121234567";
    QTest::newRow("Russian freephone, no area rows") << "+7 800 123 45 67" << false << none << "+7 8001234567";
    QTest::newRow("Belarus freephone") << "+375 800 200 7981" << false << none << "+375 8002007981";
    QTest::newRow("Rwanda, old zero") << "+250 06 21 96 33" << false << none << "+250 06219633";
    // The output of the first row, fed in again, stays as it is, so a later run does not drop the
    // trunk digit.
    QTest::newRow("second run keeps the digit") << "+7 8121234567" << false << none << "+7 8121234567";
    // Area codes after a written trunk prefix, as before.
    QTest::newRow("German trunk prefix after the country") << "+49 0711 1234" << false << none << "+49 (711) 1234";
    QTest::newRow("German bracketed trunk prefix") << "+49 (0)711 1234" << false << none << "+49 (711) 1234";
    QTest::newRow("Austrian trunk prefix after the country") << "0043 01 234 56 78" << false << none << "+43 (1) 2345678";
    QTest::newRow("Swiss trunk prefix after the country") << "+41 044 123 45 67" << false << none << "+41 (44) 1234567";
    QTest::newRow("Italian area code with its zero") << "+39 06 1234567" << false << none << "+39 (06) 1234567";
    // An unknown area code after a dropped trunk prefix leaves the whole input as typed.
    QTest::newRow("unknown German area code after trunk prefix") << "+49 0999 1234" << false << none << "+49 0999 1234";
    // Area codes that begin with the trunk digit: the whole digits win.
    QTest::newRow("area code beginning with the trunk digit") << "+7 812 123 45 67" << true << none << "+7 (812) 1234567";
    // Both 812 and 121 are area codes here. 812 is taken with its 8 kept, and the remaining
    // 1234567 is the subscriber number.
    QTest::newRow("rest would also begin with an area code") << "+7 8121 23 45 67" << true << none << "+7 (812) 1234567";
    // The written 8 before 812 is treated as a trunk prefix and dropped.
    QTest::newRow("trunk digit before such an area code") << "+7 8 812 123 45 67" << true << none << "+7 (812) 1234567";
    // 555 matches no area code either way, so the input stays as typed.
    QTest::newRow("no area code either way") << "+7 555 123 45 67" << true << none << "+7 555 123 45 67";
    // Written without the country code, the trunk prefix goes as before.
    QTest::newRow("home country Russia") << "8 812 123 45 67" << true << SettingList{{"CountryCode", "7"}, {"NDDP", "8"}} << "+7 (812) 1234567";
}

void TestTelNrStandard::trunkDigitAfterCountryCode()
{
    QFETCH(QString, input);
    QFETCH(bool, russianAreaCodes);
    QFETCH(SettingList, settings);
    QFETCH(QString, expected);
    test::TestEnv env;
    saveAll(env, settings);
    const QString path = scratchCopy(env);
    // Adds three countries with trunk prefixes; 375 and 250 get only a row whose area code is
    // NULL.
    QStringList rows{"INSERT INTO T_CountryCodes (CountryCode, NationalDDPrefix) VALUES ('7', '8')",
                     "INSERT INTO T_CountryCodes (CountryCode, NationalDDPrefix) VALUES ('375', '8')",
                     "INSERT INTO T_CountryCodes (CountryCode, NationalDDPrefix) VALUES ('250', '0')",
                     "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('375', NULL)",
                     "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('250', NULL)"};
    if (russianAreaCodes) {
        // "121" makes the digits after a dropped 8 of "8121..." an area code too.
        rows << "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('7', '812')"
             << "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('7', '121')";
    } else {
        rows << "INSERT INTO T_CountryAndAreaCodes (CountryCode, AreaCode) VALUES ('7', NULL)";
    }
    refdb::Connection write = refdb::Connection::Open(path, refdb::Connection::Mode::ReadWrite);
    for (const QString &row : rows)
        write.Execute(row);
    // The Database opens after all inserts are done, while the writing connection is still open.
    refdb::Database db(path);
    bool changed = false;
    QCOMPARE(formatted(env, db, input, &changed), expected);
    QCOMPARE(changed, expected != input);
    QCOMPARE(env.box.shown.size(), 0);
}

// damage chooses what happens to the copy. 0 and 3 remove it, 1 and 4 overwrite it with bytes that
// are no database, and 2 drops the area table; 3 and 4 act only after one successful call.
void TestTelNrStandard::unusableDatabaseIsReportedWith801_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("file missing") << 0;
    QTest::newRow("file is not a database") << 1;
    QTest::newRow("telephone table missing") << 2;
    QTest::newRow("file removed after a good call") << 3;
    QTest::newRow("file overwritten after a good call") << 4;
}

void TestTelNrStandard::unusableDatabaseIsReportedWith801()
{
    QFETCH(int, damage);
    test::TestEnv env;
    const QString path = scratchCopy(env);
    refdb::Database db(path);
    // In the two cases named "after a good call", the Database has read the file before it is
    // damaged.
    if (damage >= 3)
        QCOMPARE(formatted(env, db, "0711 1234"), QStringLiteral("+49 (711) 1234"));
    if (damage == 0 || damage == 3)
        QFile::remove(path);
    if (damage == 1 || damage == 4) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 8192 copies of one byte value, which do not form a database file.
        file.write(QByteArray(8192, '\x7f'));
    }
    if (damage == 2)
        refdb::Connection::Open(path, refdb::Connection::Mode::ReadWrite).Execute("DROP TABLE T_CountryAndAreaCodes");

    QCOMPARE(formatted(env, db, "   "), QString()); // blank input never touches the database
    QCOMPARE(env.box.shown.size(), 0);
    bool changed = true;
    // The failure returns an empty string and leaves changed false, although changed started true.
    QCOMPARE(formatted(env, db, "0711 1234", &changed), QString());
    QVERIFY(!changed);
    // Exactly one message for the failed call, and none for the blank call before it.
    QCOMPARE(env.box.shown.size(), 1);
    // The message quotes the number that was being formatted.
    QVERIFY(env.box.shown.first().prompt.contains("(Telephone number.: 0711 1234)"));
    QVERIFY(env.errorLog().contains(QStringLiteral("Sub: 801")));
    if (damage == 0 || damage == 3) {
        scratchCopy(env); // the file is back: the next call works again
        QCOMPARE(formatted(env, db, "0711 1234"), QStringLiteral("+49 (711) 1234"));
    }
}

// Each statement drops one table. An empty expected text means the call must fail with one
// message; any other text means the call must not touch the missing table.
void TestTelNrStandard::brokenTableIsReportedOnlyWhenItIsRead_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QString noAreas = QStringLiteral("DROP TABLE T_CountryAndAreaCodes");
    const QString noCountries = QStringLiteral("DROP TABLE T_CountryCodes");
    // Digits with no prefix need no area lookup, so a missing area table goes unnoticed.
    QTest::newRow("area table missing, number without prefix") << noAreas << "765432" << "765432";
    // An unknown country ends the work before the area table is needed.
    QTest::newRow("area table missing, unknown country") << noAreas << "00999 123456" << "00999 123456";
    QTest::newRow("area table missing, area code needed") << noAreas << "0711 1234" << "";
    // The country table is needed even for a number with no prefix, so a missing country table
    // always fails.
    QTest::newRow("country table missing, number without prefix") << noCountries << "765432" << "";
}

void TestTelNrStandard::brokenTableIsReportedOnlyWhenItIsRead()
{
    QFETCH(QString, statement);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    test::TestEnv env;
    const QString path = scratchCopy(env);
    refdb::Connection::Open(path, refdb::Connection::Mode::ReadWrite).Execute(statement);
    refdb::Database db(path);
    bool changed = true;
    QCOMPARE(formatted(env, db, input, &changed), expected);
    // changed stays false in every row, whether the input came back unchanged or the call failed.
    QVERIFY(!changed);
    QCOMPARE(env.box.shown.size(), expected.isEmpty() ? 1 : 0);
}

void TestTelNrStandard::countryRowWithoutCodeIsReported()
{
    test::TestEnv env;
    // A database built by hand in which a row with a NULL CountryCode sits between the rows for 49
    // and 43.
    const QString path = env.programFolder() + QStringLiteral("/nullcode.db");
    // Opening the file for writing creates it empty before the connection opens it.
    QFile(path).open(QIODevice::WriteOnly);
    {
        // The inner block closes the writing connection before the Database reads the file.
        refdb::Connection db = refdb::Connection::Open(path, refdb::Connection::Mode::ReadWrite);
        db.Execute("CREATE TABLE T_CountryCodes (CountryCode TEXT, NationalDDPrefix TEXT)");
        db.Execute("CREATE TABLE T_CountryAndAreaCodes (CountryCode TEXT, AreaCode TEXT)");
        db.Execute("INSERT INTO T_CountryCodes VALUES ('49', '0'), (NULL, '0'), ('43', '0')");
        db.Execute("INSERT INTO T_CountryAndAreaCodes VALUES ('49', '711'), ('43', '1')");
    }
    refdb::Database db(path);
    QCOMPARE(formatted(env, db, "0049 711 1234"), QStringLiteral("+49 (711) 1234")); // found before the gap
    QCOMPARE(env.box.shown.size(), 0);
    // The number for 43 gives an empty result and one message, although 43 and its area code 1 are
    // both in the tables.
    QCOMPARE(formatted(env, db, "0043 1 1234"), QString());
    QCOMPARE(env.box.shown.size(), 1);
}

// Extreme inputs, each with the text the formatter must return for it.
void TestTelNrStandard::hostileInputsStayHarmless_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // A long run of digits after a known area code is kept whole.
    QTest::newRow("200,000 digits") << "0711 " + QString(200000, u'1') << "+49 (711) " + QString(200000, u'1');
    QTest::newRow("a million separators") << QString(1000000, u'-') << QString(1000000, u'-');
    QTest::newRow("a million plus signs") << QString(1000000, u'+') << QString(1000000, u'+');
    // The NUL character is passed over like a separator, leaving 0711 and 1234.
    QTest::newRow("embedded NUL characters") << QString::fromUtf16(u"0711\0 1234", 10) << "+49 (711) 1234";
    // The lone surrogates at both ends are dropped and the digits between them are kept.
    QTest::newRow("lone surrogates") << QString::fromUtf16(u"\xD800" "0711 1234\xDC00") << "+49 (711) 1234";
    QTest::newRow("right-to-left marks") << QString::fromUtf16(u"\u200F0711\u200E 1234") << "+49 (711) 1234";
    // Text with letters after the first digit is not one number: left as it stands.
    QTest::newRow("SQL in the number") << "0711'; DROP TABLE T_CountryCodes; --1234"
                                       << "0711'; DROP TABLE T_CountryCodes; --1234";
    // "%" and "_" are not letters, so the text still counts as one number and they drop out like
    // separators.
    QTest::newRow("LIKE wildcards in the number") << "0%_711 1234" << "+49 (711) 1234";
    // Superscript digits are not read as digits, so there is nothing to format.
    QTest::newRow("superscript digits are not digits") << "⁰⁷¹¹" << "⁰⁷¹¹";
}

void TestTelNrStandard::hostileInputsStayHarmless()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    test::TestEnv env;
    refdb::Database db(m_fixture);
    // Each row must finish within five seconds, so a very slow pass over the long inputs fails the
    // row.
    QElapsedTimer timer;
    timer.start();
    bool changed = false;
    QCOMPARE(formatted(env, db, input, &changed), expected);
    // changed is true exactly when the output differs from the input.
    QCOMPARE(changed, expected != input);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(env.box.shown.size(), 0);
    QCOMPARE(formatted(env, db, "0711 1234"), QStringLiteral("+49 (711) 1234")); // tables intact
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, which is enough because no widget is
// built here.
QTEST_GUILESS_MAIN(TestTelNrStandard)
#include "tst_telnrstandard.moc"
