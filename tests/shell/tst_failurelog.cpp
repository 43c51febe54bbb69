/*
 * Tests FailureLog, which collects failures with the items they concern and has two ways to report
 * them. Collected failures go out later as one log entry under a heading, with one message box
 * giving the total. Through handle(), each failure is logged at once and only the first is shown.
 * The test environment's error log and scripted box capture both for checking.
 */
#include "platform/core/PlatformError.h"
#include "shell/FailureLog.h"
#include "support/TestEnv.h"

#include <QtTest>

using namespace kw;

class TestFailureLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneEntryOneMessage_data();
    void oneEntryOneMessage();
    void handledFailuresShowTheFirstOnly();
};

void TestFailureLog::oneEntryOneMessage_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("unlogged");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("said");

    const QString named = "Sub: Lauf\r\n\r\nA: Err. No.: 5, Err. Des.: weg\r\nB: Err. No.: 7, Err. Des.: voll\r\n";
    const QString element = "Sub: Lauf\r\n\r\nErr No.: 5, Err Des: weg, Element: A\r\n"
                            "Err No.: 7, Err Des: voll, Element: B\r\n\r\n";
    QTest::newRow("named lines, joined by line feeds")
        << int(FailureLog::Lines::Named) << 0 << named << "3 fehlgeschlagen";
    QTest::newRow("element lines, each with its CR LF")
        << int(FailureLog::Lines::Element) << 0 << element << "3 fehlgeschlagen";
    QTest::newRow("unlogged items count, add no line")
        << int(FailureLog::Lines::Element) << 4 << element << "7 fehlgeschlagen";
}

// Two failures, one of them for two items: one log entry, one message with the count.
void TestFailureLog::oneEntryOneMessage()
{
    QFETCH(int, style);
    QFETCH(int, unlogged);
    QFETCH(QString, entry);
    QFETCH(QString, said);
    test::TestEnv env;
    FailureLog failures{FailureLog::Lines(style)};
    // With nothing added, write and tell leave the log empty and show no box.
    failures.write(env.messages, "Lauf");
    failures.tell(env.messages, "%1 fehlgeschlagen");
    QCOMPARE(env.errorLog(), QString());
    QVERIFY(env.box.shown.isEmpty());

    failures.add("A", PlatformError(5, "weg"));
    // The count argument makes B stand for 2 items on one line, so with A the total is 3. In the
    // last row, addUnlogged raises it to 3 + 4 = 7 without adding a line.
    failures.add("B", PlatformError(7, "voll"), 2);
    failures.addUnlogged(unlogged);
    failures.write(env.messages, "Lauf");
    failures.tell(env.messages, "%1 fehlgeschlagen");
    QVERIFY2(env.errorLog().contains(entry), qPrintable(env.errorLog()));
    // All added failures share one heading, so the entry starts exactly once.
    QCOMPARE(env.errorLog().count("Sub: "), 1);
    QCOMPARE(env.box.prompts(), QStringList{said});
    QCOMPARE(env.box.shown[0].buttons, 16);
    QCOMPARE(env.box.shown[0].title, QString("Fehler!"));
}

// Told as they happen: the first is shown with its place code, every one is
// logged and counted, and none waits for write().
void TestFailureLog::handledFailuresShowTheFirstOnly()
{
    test::TestEnv env;
    FailureLog failures;
    for (const char *name : {"Anna", "Bert", "Carl"})
        failures.handle(env.messages, place::ParseFullName, QString::fromLatin1(name), PlatformError(3, "fehlt"));
    QCOMPARE(failures.count(), 3);
    QCOMPARE(env.box.shown.size(), 1);
    // Only the first failure reaches the box, with 2502 and the error number 3 in its text.
    QVERIFY(env.box.shown[0].prompt.contains("Nr.: 2502 / 3, fehlt"));
    const QString log = env.errorLog();
    // The first failure's entry is headed by 2502 and the two later ones by Sub: 1. Each carries
    // its item name after Info.
    QCOMPARE(log.count("Sub: 2502"), 1);
    QCOMPARE(log.count("Sub: 1\r\n"), 2);
    QVERIFY(log.contains("Info: Anna") && log.contains("Info: Bert") && log.contains("Info: Carl"));
    failures.write(env.messages, "Lauf");
    QVERIFY(!env.errorLog().contains("Sub: Lauf"));
}

QTEST_GUILESS_MAIN(TestFailureLog)
#include "tst_failurelog.moc"
