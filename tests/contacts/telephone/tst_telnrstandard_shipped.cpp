/*
 * Tests the telephone-number formatter and the own-country settings check against the reference
 * database the build ships. Each test row builds a fresh TestEnv and writes the default settings
 * first, so results do not depend on an earlier row. formats expects an exact output text, with
 * the changed flag raised exactly when the output differs from the input.
 * textThatIsNotOneNumberStays passes the optional flag pointer and expects the input back
 * untouched with that flag set. ownCountrySettingsChecked reads the tables through the database's
 * cache and expects checkTelSettings to name the refused setting, or nothing.
 */
#include "contacts/telephone/TelNrStandard.h"

#include "contacts/telephone/TelSettingsCheck.h"
#include "contacts/telephone/TelTables.h"
#include "platform/refdb/Database.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace kw;
using namespace kw::contacts::telephone;

// The formatter over the tables the build ships, with the settings a fresh
// installation writes at start-up.
class TestTelNrStandardShipped : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void textThatIsNotOneNumberStays_data();
    void textThatIsNotOneNumberStays();
    void ownCountrySettingsChecked_data();
    void ownCountrySettingsChecked();
};

void TestTelNrStandardShipped::formats_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Stuttgart") << "0711 123456" << "+49 (711) 123456";
    QTest::newRow("Berlin, short area code") << "030/1234567" << "+49 (30) 1234567";
    QTest::newRow("Teltow, four digits") << "03328 123" << "+49 (3328) 123";
    QTest::newRow("Wilsdruff, five digits") << "035204 123" << "+49 (35204) 123";
    QTest::newRow("German mobile") << "0171 1234567" << "+49 (171) 1234567";
    QTest::newRow("German mobile, four-digit network code") << "01511 2345678" << "+49 (1511) 2345678";
    QTest::newRow("German mobile, five-digit network code") << "015020 1234567" << "+49 (15020) 1234567";
    // The bracketed "(0)" trunk digit after the country code is dropped, leaving only the area
    // code in brackets.
    QTest::newRow("bracketed trunk prefix after country") << "+49 (0)89 1234567" << "+49 (89) 1234567";
    QTest::newRow("Vienna") << "+43 1 234 56 78" << "+43 (1) 2345678";
    QTest::newRow("Austrian mobile") << "0043 664 1234567" << "+43 (664) 1234567";
    QTest::newRow("Zurich") << "+41 44 123 45 67" << "+41 (44) 1234567";
    // The former Zurich code 1 is not kept: the expected output carries area code 44.
    QTest::newRow("old Zurich code") << "+41 1 123 45 67" << "+41 (44) 1234567";
    QTest::newRow("Swiss mobile") << "0041 79 123 45 67" << "+41 (79) 1234567";
    // For Italy the leading 0 stays part of the bracketed area code instead of being stripped as a
    // trunk prefix.
    QTest::newRow("Rome keeps its zero") << "+39 06 1234 5678" << "+39 (06) 12345678";
    // Countries without area codes get no brackets; the digits after the country code are joined
    // into one block.
    QTest::newRow("Liechtenstein, no area codes") << "+423 234 56 78" << "+423 2345678";
    QTest::newRow("Luxembourg, no area codes") << "00352 123456" << "+352 123456";
    // Expected equals input here, so formats also requires changed to stay false for an area code
    // the tables do not know.
    QTest::newRow("unknown German area code kept") << "0 999 1234" << "0 999 1234";
    // Countries whose area codes come from the generated table.
    QTest::newRow("Sydney") << "+61 2 1234 5678" << "+61 (2) 12345678";
    QTest::newRow("Finland, two-digit area code") << "+358 13 1234567" << "+358 (13) 1234567";
    QTest::newRow("Kazan") << "+7 843 234 56 78" << "+7 (843) 2345678";
    // 812 begins with 8 but is an area code, so the 8 is kept; the next row drops a separate trunk
    // 8 placed before it.
    QTest::newRow("St Petersburg keeps its 8") << "+7 812 123 45 67" << "+7 (812) 1234567";
    QTest::newRow("Russian trunk digit before the area code") << "+7 8 812 123 45 67" << "+7 (812) 1234567";
    // Freephone numbers are neither bracketed nor compacted: the output keeps the input's spacing
    // exactly.
    QTest::newRow("Russian freephone not an area code") << "+7 800 123 45 67" << "+7 800 123 45 67";
    QTest::newRow("Belarus freephone not an area code") << "+375 800 200 7981" << "+375 800 200 7981";
    QTest::newRow("Rwanda, 06 is an area code") << "+250 06 21 96 33" << "+250 (06) 219633";
    QTest::newRow("Minsk region") << "+375 152 45 09 11" << "+375 (152) 450911";
    QTest::newRow("Tokyo") << "+81 3 1234 5678" << "+81 (3) 12345678";
    QTest::newRow("Luxembourg keeps its NULL row") << "+352 27 12 34 56" << "+352 27123456";
    QTest::newRow("Stuttgart after country and trunk prefix") << "+49 (0)711 123456" << "+49 (711) 123456";
}

void TestTelNrStandardShipped::formats()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    test::TestEnv env;
    QVERIFY(env.settings.InitDefaultSettings());
    refdb::Database db(QStringLiteral(KW_DATA_DIR "/KontorwerkPub.db"));
    // Starts false, so a true result can only come from the call.
    bool changed = false;
    QCOMPARE(TelNrStandard::FormatTelNumber(input, changed, env.settings, env.messages, db), expected);
    // Ties the flag to the text: a row whose expected output equals its input demands changed ==
    // false.
    QCOMPARE(changed, expected != input);
    // A formatting call must not raise any message box.
    QCOMPARE(env.box.shown.size(), 0);
}

// What the digits alone made of these, before they were left as they stand.
void TestTelNrStandardShipped::textThatIsNotOneNumberStays_data()
{
    QTest::addColumn<QString>("input");
    // The row names record the text the digits alone would have produced; the test only checks
    // that the input comes back unchanged.
    QTest::newRow("ext. 12, was +49 (711) 12345612") << "0711 123456 ext. 12";
    QTest::newRow(";ext=5, was +49 (711) 1234565") << "+49 711 123456;ext=5";
    QTest::newRow("two numbers, was +49 (711) 1234560711-654321") << "0711-123456 oder 0711-654321";
    QTest::newRow("vanity number, was '+49 (800) '") << "0800-FLOWERS";
    QTest::newRow("area code alone, was '+49 (711) '") << "+49711";
    QTest::newRow("remark, was +1 (212) 555-01871218") << "+1 (212) 555-0187 Durchwahl 12 nach 18 Uhr";
    QTest::newRow("Heidelberg and Berlin in one field") << "06221 12345, 030 12345678";
}

void TestTelNrStandardShipped::textThatIsNotOneNumberStays()
{
    QFETCH(QString, input);
    test::TestEnv env;
    QVERIFY(env.settings.InitDefaultSettings());
    refdb::Database db(QStringLiteral(KW_DATA_DIR "/KontorwerkPub.db"));
    // Both flags start opposite to the expected result, so the checks below prove the call wrote
    // them.
    bool changed = true;
    bool notOneNumber = false;
    QCOMPARE(TelNrStandard::FormatTelNumber(input, changed, env.settings, env.messages, db, &notOneNumber), input);
    QVERIFY(!changed);
    QVERIFY(notOneNumber);
    QCOMPARE(env.box.shown.size(), 0);
}

void TestTelNrStandardShipped::ownCountrySettingsChecked_data()
{
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("iddp");
    QTest::addColumn<QString>("nddp");
    QTest::addColumn<QString>("plus");
    QTest::addColumn<QString>("refused"); // the setting named, "" when accepted
    // The country choices of the options, with and without Plus.
    const QList<QStringList> presets = {{"1", "011", "1"}, {"43", "00", "0"}, {"33", "00", "0"}, {"49", "00", "0"},
                                        {"31", "00", "0"}, {"44", "00", "0"}, {"41", "00", "0"}};
    // Each of the seven presets is crossed with Plus "0" and "1", giving fourteen rows that must
    // all be accepted (empty refused column).
    for (const QStringList &p : presets) {
        for (const char *plus : {"0", "1"})
            QTest::addRow("%s/%s/%s, Plus %s", qPrintable(p[0]), qPrintable(p[1]), qPrintable(p[2]), plus)
                << p[0] << p[1] << p[2] << plus << "";
    }
    // An own international prefix of "0" must be refused with IDDP named, for Germany as well as
    // Austria.
    QTest::newRow("'0' as own international prefix") << "49"
                                                     << "0"
                                                     << "0"
                                                     << "0"
                                                     << "IDDP";
    QTest::newRow("Austria with '0' as own international prefix") << "43"
                                                                  << "0"
                                                                  << "0"
                                                                  << "0"
                                                                  << "IDDP";
}

void TestTelNrStandardShipped::ownCountrySettingsChecked()
{
    QFETCH(QString, countryCode);
    QFETCH(QString, iddp);
    QFETCH(QString, nddp);
    QFETCH(QString, plus);
    QFETCH(QString, refused);
    refdb::Database db(QStringLiteral(KW_DATA_DIR "/KontorwerkPub.db"));
    // The tables come from the database's cache; the lambda is the reader used when they must be
    // loaded.
    const auto tables = db.cached<TelTables>([](refdb::Connection &c) { return TelTables::read(c); });
    const SettingTexts settings = {{"CountryCode", countryCode}, {"IDDP", iddp}, {"NDDP", nddp}, {"Plus", plus}};
    const std::optional<SettingsProblem> problem = checkTelSettings(settings, *tables);
    // No problem maps to a null QString, which compares equal to the empty refused column of
    // accepted rows.
    QCOMPARE(problem ? problem->setting : QString(), refused);
}

QTEST_GUILESS_MAIN(TestTelNrStandardShipped)
#include "tst_telnrstandard_shipped.moc"
