// The program on a profile that another program, or a second instance of
// this one, is writing at the same time: the runs wait for their turn and
// change every item they should; a wait that runs out is told in German.
#include "SyntheticProfile.h"
#include "app/Dispatch.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/LockHolder.h"
#include "platform/mailstore/ProfileDb.h"
#include "platform/refdb/Database.h"
#include "platform/ui/HelpViewer.h"
#include "replace/frmReplace.h"
#include "replace/frmReplaceUi.h"
#include "shell/AppServices.h"
#include "shell/SettingNames.h"
#include "shell/frmHaupt.h"
#include "shell/frmHauptUi.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <iostream>

using namespace kw;

namespace {

// Contacts with messy numbers and names, mails with attachments.
QJsonObject syntheticFixture(int contacts)
{
    profilegen::Options o;
    o.contacts = contacts;
    o.mails = 20;
    o.attachmentsPerMail = 2;
    o.attachmentMin = 100;
    o.attachmentMax = 2000;
    o.phoneFields = 4;
    o.messyNames = true;
    o.seed = 7;
    return profilegen::generate(o);
}

QByteArray dump(const QString &profile)
{
    return mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(profile));
}

// The program as a user starts it: its services over the given places,
// the main window loaded, every action wired.
struct Program
{
    Program(const AppPaths &paths) : paths(paths)
    {
        refdb::ensureProgramCopy(paths.shippedReferenceDatabase(), paths.referenceDatabase());
        auto scripted = std::make_unique<ui::ScriptedMessageBox>();
        box = scripted.get();
        services =
            std::make_unique<AppServices>(paths, std::move(scripted), std::make_unique<ui::RecordingHelpViewer>());
        services->settings.InitDefaultSettings();
        window = std::make_unique<frmHaupt>(services->messages, *services->help);
        app::wireActions(*window, *services);
        window->Form_Load();
    }

    // Ticks the folder of the default store and marks it.
    void tick(const QString &name)
    {
        QTreeWidget *tree = window->controls().TvwOrdner;
        QTreeWidgetItem *store = tree->findItems(QStringLiteral("Persönliche Ordner"), Qt::MatchExactly).value(0);
        QVERIFY(store);
        for (int i = 0; i < store->childCount(); ++i) {
            if (store->child(i)->text(0) != name)
                continue;
            store->child(i)->setCheckState(0, Qt::Checked);
            tree->setCurrentItem(store->child(i));
            return;
        }
        QFAIL(qPrintable(name));
    }

    // One run as the user starts it: "Tel", "Nam", "Att", or "Suc" (the
    // replace dialog, filled in and started by key and mouse).
    void run(const QString &key)
    {
        if (key == u"Att")
            services->settings.SaveSetting(setting::AttPath, paths.programFolder + QStringLiteral("/Anlagen"));
        tick(key == u"Att" ? QStringLiteral("Posteingang") : QStringLiteral("Kontakte"));
        if (key == u"Suc")
            QTimer::singleShot(0, [] { replaceInCompanies(); });
        window->trigger(key);
    }

    static void replaceInCompanies()
    {
        auto *dialog = qobject_cast<replace::frmReplace *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const replace::frmReplaceUi &ui = dialog->controls();
        const auto found = ui.lstFields->findItems(QStringLiteral("Unternehmensname"), Qt::MatchExactly);
        if (found.size() == 1) {
            ui.lstFields->scrollToItem(found[0]);
            QTest::mouseClick(ui.lstFields->viewport(), Qt::LeftButton, {},
                              ui.lstFields->visualItemRect(found[0]).center());
            QTest::keyClicks(ui.txtFind, QStringLiteral("GmbH"));
            QTest::keyClicks(ui.txtReplace, QStringLiteral("AG"));
            QTest::mouseClick(ui.cmdReplace, Qt::LeftButton);
        }
        dialog->close();
        QCOMPARE(found.size(), 1);
    }

    QStringList titles() const
    {
        QStringList out;
        for (const ui::MessageRequest &m : box->shown)
            out << m.title;
        return out;
    }

    AppPaths paths;
    ui::ScriptedMessageBox *box = nullptr;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<frmHaupt> window;
};

// ---- a second instance of the program, in a process of its own ----------

const char kInstanceRuns[] = "KW_INSTANCE_RUNS";

// Runs the runs named in the environment, one after another, on the places
// the environment names, once the parent says "los"; prints the title of
// every message shown.
int runAsInstance()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Program program({env.value("KW_INSTANCE_HOME"), env.value("KW_INSTANCE_REGISTRY"), env.value("KW_INSTANCE_PROFILE"),
                     QStringLiteral(KW_DATA_DIR)});
    std::cout << "bereit" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    for (const QString &key : env.value(kInstanceRuns).split(u' '))
        program.run(key);
    for (const ui::MessageRequest &m : program.box->shown)
        std::cout << m.title.toStdString() << ' ' << m.prompt.toStdString() << std::endl;
    return 0;
}

std::unique_ptr<QProcess> startInstance(const test::TestEnv &env, const QString &profile, const QString &runs)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(kInstanceRuns, runs);
    e.insert("KW_INSTANCE_HOME", env.programFolder());
    e.insert("KW_INSTANCE_REGISTRY", env.registryFile());
    e.insert("KW_INSTANCE_PROFILE", profile);
    process->setProcessEnvironment(e);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), {});
    return process;
}

bool waitForLine(QProcess &process, const QByteArray &line)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60000))
            return false;
    return process.readLine().trimmed() == line;
}

} // namespace

class TestProfileInUse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { mailstore::ProfileDb::setLockTimeout(mailstore::ProfileDb::kLockTimeoutMs); }
    void runsWaitForAnotherProgram_data();
    void runsWaitForAnotherProgram();
    void lockHeldLongerThanTheWaitIsToldInGerman();
    void twoInstancesBothFinish();
};

void TestProfileInUse::runsWaitForAnotherProgram_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("telephone run") << "Tel";
    QTest::newRow("name run") << "Nam";
    QTest::newRow("replace") << "Suc";
    QTest::newRow("attachment export") << "Att";
}

// What the run gives without the other program is what it must give with it.
void TestProfileInUse::runsWaitForAnotherProgram()
{
    QFETCH(QString, key);
    const QJsonObject fixture = syntheticFixture(60);
    QByteArray expected;
    QStringList expectedTitles;
    {
        test::TestEnv alone;
        mailstore::fixture::createProfile(alone.profileFile(), fixture);
        QVERIFY(QDir().mkpath(alone.programFolder() + "/Anlagen"));
        Program program(alone.paths(KW_DATA_DIR));
        const QByteArray before = dump(alone.profileFile());
        program.run(key);
        expected = dump(alone.profileFile()).replace(alone.programFolder().toUtf8(), "HOME");
        QVERIFY(expected != before);
        expectedTitles = program.titles();
    }
    test::TestEnv env;
    mailstore::fixture::createProfile(env.profileFile(), fixture);
    QVERIFY(QDir().mkpath(env.programFolder() + "/Anlagen"));
    Program program(env.paths(KW_DATA_DIR));
    {
        test::LockHolder other(env.profileFile(), 1500);
        QVERIFY(other.locked());
        program.run(key);
    }
    QCOMPARE(program.titles(), expectedTitles);
    QCOMPARE(dump(env.profileFile()).replace(env.programFolder().toUtf8(), "HOME"), expected);
}

// The user reads that another program uses the profile, the error log
// SQLite's own words; the run changed nothing.
void TestProfileInUse::lockHeldLongerThanTheWaitIsToldInGerman()
{
    mailstore::ProfileDb::setLockTimeout(300);
    test::TestEnv env;
    mailstore::fixture::createProfile(env.profileFile(), syntheticFixture(20));
    Program program(env.paths(KW_DATA_DIR));
    const QByteArray before = dump(env.profileFile());
    {
        test::LockHolder other(env.profileFile(), 60000);
        program.run("Tel");
    }
    QCOMPARE(program.titles(), QStringList{"Fehler!"});
    const QString prompt = program.box->shown[0].prompt;
    QVERIFY2(prompt.contains(QStringLiteral("Nr.: 802 / -2147467259, Das Profil \"%1\" wird gerade von einem anderen "
                                            "Programm verwendet. Bitte versuchen Sie es später noch einmal.")
                                 .arg(env.profileFile())),
             qPrintable(prompt));
    QVERIFY(!prompt.contains("locked"));
    QVERIFY2(env.errorLog().contains("Details: database is locked"), qPrintable(env.errorLog()));
    QCOMPARE(dump(env.profileFile()), before);
}

// Two instances of the program, one formatting telephone numbers and one
// correcting names on the same contacts at the same time, both finish, and
// the profile holds the work of both, as if they had run one after the other.
void TestProfileInUse::twoInstancesBothFinish()
{
    test::TestEnv env;
    mailstore::fixture::createProfile(env.profileFile(), syntheticFixture(10000));
    const QString twin = env.path("twin.sqlite");
    QVERIFY(QFile::copy(env.profileFile(), twin));
    const QByteArray before = dump(env.profileFile());

    const auto inTurn = startInstance(env, twin, "Tel Nam");
    QVERIFY(waitForLine(*inTurn, "bereit"));
    inTurn->write("los\n");
    QVERIFY(inTurn->waitForFinished(120000));
    const QStringList inTurnOutput =
        QString::fromUtf8(inTurn->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(inTurnOutput.size(), 2);
    const QByteArray expected = dump(twin);
    QVERIFY(expected != before);

    const auto telephone = startInstance(env, env.profileFile(), "Tel");
    const auto names = startInstance(env, env.profileFile(), "Nam");
    QVERIFY(waitForLine(*telephone, "bereit"));
    QVERIFY(waitForLine(*names, "bereit"));
    // Both are told at once; each run takes far longer than that.
    telephone->write("los\n");
    names->write("los\n");
    QVERIFY(telephone->waitForBytesWritten() && names->waitForBytesWritten());
    QVERIFY(telephone->waitForFinished(120000));
    QVERIFY(names->waitForFinished(120000));
    QCOMPARE(QString::fromUtf8(telephone->readAllStandardOutput()).trimmed(), inTurnOutput[0]);
    QCOMPARE(QString::fromUtf8(names->readAllStandardOutput()).trimmed(), inTurnOutput[1]);
    QVERIFY(dump(env.profileFile()) == expected);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kInstanceRuns))
        return runAsInstance();
    TestProfileInUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profileinuse.moc"
