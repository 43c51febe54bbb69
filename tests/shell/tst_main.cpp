/*
 * Tests the program's start through Main, run either against RecordingWindows or against the real
 * MainWindows. The AppServices come from servicesFor, where the message box and help viewer record
 * what they are asked instead of showing it. The cases cover the order of the startup steps and
 * how a failed step is abandoned. They also check that default settings reach the file and leave
 * earlier values alone, and that an unreadable or folder-shaped settings file is set aside and
 * reported once. The rest covers F1 help, the splash, restoring the window place and help size,
 * and finding the data folder beside the executable.
 */
#include "platform/core/Paths.h"
#include "platform/core/PlatformError.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/HelpViewer.h"
#include "shell/AppServices.h"
#include "shell/Main.h"
#include "shell/WindowPlacement.h"
#include "shell/frmHaupt.h"
#include "shell/frmSplash.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QtTest>

using namespace kw;

namespace {

// Every test that uses boxOf or casts the help viewer to RecordingHelpViewer must build its
// services here. fixedNow gives a fixed clock, so the error log's first line can be compared
// exactly.
std::unique_ptr<AppServices> servicesFor(const test::TestEnv &env)
{
    return std::make_unique<AppServices>(env.paths(KW_DATA_DIR), std::make_unique<ui::ScriptedMessageBox>(),
                                         std::make_unique<ui::RecordingHelpViewer>(), &test::TestEnv::fixedNow);
}

// The static_cast is only valid for services made by servicesFor.
// helpWindowKeepsItsSizeBetweenRuns builds AppServices with the default viewers and must not call
// this.
ui::ScriptedMessageBox &boxOf(AppServices &s)
{
    return static_cast<ui::ScriptedMessageBox &>(*s.box);
}

// Records each step with what was already in place when it ran, and fails
// at the step it is told to.
class RecordingWindows : public StartupWindows
{
public:
    // An empty failAt makes no step throw, because every step name passed to step() is non-empty.
    RecordingWindows(AppServices &services, QString failAt) : m_services(services), m_failAt(std::move(failAt)) {}

    // One entry per step. A step gets " (too early)" appended when the help folder or the
    // CountryCode default was not yet in place. abandon adds an entry with the count of messages
    // already shown.
    QStringList steps;

    void showSplash() override { step("showSplash"); }
    void loadMainWindow() override { step("loadMainWindow"); }
    void unloadSplash() override { step("unloadSplash"); }
    void showMainWindow() override { step("showMainWindow"); }
    void abandon() override
    {
        // The splash must be gone before the error message appears.
        steps << QStringLiteral("abandon after %1 messages").arg(boxOf(m_services).shown.size());
    }

private:
    // The two checks prove that Main set the help folder to KW_DATA_DIR/help and wrote the
    // defaults (CountryCode "49") before the first window step. The throw happens after recording,
    // so the failing step still shows up in steps.
    void step(const QString &name)
    {
        const bool helpSet = m_services.help->helpFolder() == QStringLiteral(KW_DATA_DIR "/help");
        const bool defaultsIn = m_services.settings.GetSetting("CountryCode", "missing") == "49";
        steps << name + (helpSet && defaultsIn ? "" : " (too early)");
        if (name == m_failAt)
            throw PlatformError(errors::kOperationFailed, QStringLiteral("Fenster fehlt"));
    }

    // This is a reference, so the services must outlive this object. In startupOrder the services
    // are declared first and are therefore destroyed last.
    AppServices &m_services;
    QString m_failAt;
};

} // namespace

class TestMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupOrder_data();
    void startupOrder();
    void realStartShowsMainWindowOnly();
    void failedLoadLeavesNoWindowBehind();
    void defaultsAreOnDiskAfterStart();
    void existingSettingsSurviveStart();
    void unreadableSettingsFileIsReportedOnce();
    void folderInPlaceOfTheSettingsFileIsToldInGerman();
    void f1AfterStartOpensMainWindowPage();
    void splashShowsVersionAndBusyBar();
    void splashStaysBelowQuestions();
    void windowOpensWhereItWasClosed_data();
    void windowOpensWhereItWasClosed();
    void helpWindowKeepsItsSizeBetweenRuns_data();
    void helpWindowKeepsItsSizeBetweenRuns();
    void dataFolderBesideTheProgram_data();
    void dataFolderBesideTheProgram();
    void thisBuildsProgramFindsThisBuildsData();
};

// A failure row expects the steps up to and including the one that threw, then "abandon after 0
// messages". For example, "main window load fails" expects showSplash, loadMainWindow, abandon.
// The 0 shows that abandon runs before the error box appears.
void TestMain::startupOrder_data()
{
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("started");
    const QStringList all = {"showSplash", "loadMainWindow", "unloadSplash", "showMainWindow"};
    QTest::newRow("every step runs in order") << "" << all << true;
    const QString abandon = QStringLiteral("abandon after 0 messages");
    QTest::newRow("splash fails") << "showSplash" << (all.mid(0, 1) << abandon) << false;
    QTest::newRow("main window load fails") << "loadMainWindow" << (all.mid(0, 2) << abandon) << false;
    QTest::newRow("closing the splash fails") << "unloadSplash" << (all.mid(0, 3) << abandon) << false;
    // all is const, so it is copied before the abandon entry is appended.
    QTest::newRow("showing the main window fails") << "showMainWindow" << (QStringList(all) << abandon) << false;
}

void TestMain::startupOrder()
{
    QFETCH(QString, failAt);
    QFETCH(QStringList, steps);
    QFETCH(bool, started);
    test::TestEnv env;
    auto services = servicesFor(env);
    RecordingWindows windows(*services, failAt);

    // Main returns true only when all four steps ran without throwing.
    QCOMPARE(Main(*services, windows), started);
    QCOMPARE(windows.steps, steps);
    const QList<ui::MessageRequest> shown = boxOf(*services).shown;
    if (started) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(env.errorLog(), QString());
    } else {
        // Exactly one error box, titled "Fehler!", whose prompt carries error number 201 followed
        // by the thrown text.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Fehler!"));
        QVERIFY(shown[0].prompt.contains("Nr.: 201 / -2147467259, Fenster fehlt"));
        // The log line begins with the fixed clock's time and the number 201, so startsWith can
        // check it exactly.
        QVERIFY(env.errorLog().startsWith("Date: 08.12.2026 14:05:09Sub: 201\r\n"));
    }
}

void TestMain::realStartShowsMainWindowOnly()
{
    test::TestEnv env;
    auto services = servicesFor(env);
    QStringList wiredBeforeLoad;
    // The callback receives the frmHaupt before Main runs. It installs the tvwFolderFill action,
    // and the check on wiredBeforeLoad proves that this action, not the default, ran during start.
    MainWindows windows(*services, [&](frmHaupt &window) {
        window.setAction("tvwFolderFill", [&] { wiredBeforeLoad << "filled"; });
    });
    QVERIFY(Main(*services, windows));
    QVERIFY(!windows.splash());
    QVERIFY(windows.mainWindow());
    QVERIFY(windows.mainWindow()->isVisible());
    QCOMPARE(windows.mainWindow()->controls().lblStatus->text(), QStringLiteral("Bereit"));
    QCOMPARE(wiredBeforeLoad, QStringList{"filled"});
    QVERIFY(!windows.mainWindow()->windowIcon().pixmap(32).isNull());
    // Every visible top-level widget must be the main window. The object name in the failure
    // message identifies any leftover, such as the splash.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w == windows.mainWindow(), qPrintable(w->objectName()));
    QVERIFY(boxOf(*services).shown.isEmpty());
}

void TestMain::failedLoadLeavesNoWindowBehind()
{
    test::TestEnv env;
    auto services = servicesFor(env);
    // The callback throws, so loading fails. Main must then destroy both the splash and the main
    // window and show one error box.
    MainWindows windows(*services, [](frmHaupt &) { throw PlatformError(errors::kObjectNotFound, "weg"); });
    QVERIFY(!Main(*services, windows));
    QVERIFY(!windows.splash());
    QVERIFY(!windows.mainWindow());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QCOMPARE(boxOf(*services).shown.size(), 1);
    // Only the number prefix is checked, because the text that follows comes from the thrown
    // error.
    QVERIFY(boxOf(*services).shown[0].prompt.contains("Nr.: 201 / "));
}

void TestMain::defaultsAreOnDiskAfterStart()
{
    test::TestEnv env;
    {
        // The block ends the first services and windows before a second registry opens the same
        // file.
        auto services = servicesFor(env);
        MainWindows windows(*services);
        QVERIFY(Main(*services, windows));
    }
    // Read back through a registry of its own: the values are in the file.
    registry::Registry reread(env.registryFile());
    Settings settings(reread, env.messages);
    int present = 0;
    for (const auto &[name, value] : Settings::defaults()) {
        const QString stored = settings.GetSetting(name, "<missing>");
        QCOMPARE(stored, value);
        ++present;
    }
    // Without this count the loop would also pass if defaults() came back empty or nearly so.
    QVERIFY(present >= 75);
}

void TestMain::existingSettingsSurviveStart()
{
    test::TestEnv env;
    // Values saved before start must keep their values while Main fills in the defaults.
    env.settings.SaveSetting("CountryCode", "41");
    env.settings.SaveSetting("DupDel", "1");
    auto services = servicesFor(env);
    MainWindows windows(*services);
    QVERIFY(Main(*services, windows));
    QCOMPARE(services->settings.GetSetting("CountryCode", ""), QStringLiteral("41"));
    QCOMPARE(services->settings.GetSetting("DupDel", ""), QStringLiteral("1"));
    // NDDP was not saved beforehand, so it gets its default "0".
    QCOMPARE(services->settings.GetSetting("NDDP", ""), QStringLiteral("0"));
}

void TestMain::unreadableSettingsFileIsReportedOnce()
{
    test::TestEnv env;
    {
        QFile file(env.registryFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Any text that is not in registry format makes the file unreadable.
        file.write("kein Registrierungsformat\n");
    }
    auto services = servicesFor(env);
    MainWindows windows(*services);
    QVERIFY(Main(*services, windows));
    const QList<ui::MessageRequest> shown = boxOf(*services).shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Hinweis!"));
    QCOMPARE(shown[0].buttons, 48);
    QVERIFY(shown[0].prompt.contains(env.registryFile()));
    // The defaults went into a fresh file; the old one was kept aside.
    QCOMPARE(services->settings.GetSetting("CountryCode", ""), QStringLiteral("49"));
    // The old file is renamed with an "unreadable-" suffix rather than deleted. Exactly one such
    // file must exist.
    QCOMPARE(QDir(env.path("")).entryList({"registry.reg.unreadable-*"}).size(), 1);
    // A second report shows no further box, so the problem is told only once per run.
    services->reportSettingsFileProblem();
    QCOMPARE(boxOf(*services).shown.size(), 1);
}

// The box says which file and what is wrong with it in German; the system's
// own words are for the error log.
void TestMain::folderInPlaceOfTheSettingsFileIsToldInGerman()
{
    test::TestEnv env;
    // Creating a subfolder under the settings file's path turns that path into a non-empty folder,
    // which cannot be opened as a file.
    QVERIFY(QDir().mkpath(env.registryFile() + "/Notizen"));
    auto services = servicesFor(env);
    MainWindows windows(*services);
    QVERIFY(Main(*services, windows));
    const QStringList aside = QDir(env.path("")).entryList({"registry.reg.unreadable-*"});
    QCOMPARE(aside.size(), 1);
    // The whole folder, contents included, is moved aside under the new name.
    QVERIFY(QFileInfo::exists(env.path(aside[0]) + "/Notizen"));
    const QList<ui::MessageRequest> shown = boxOf(*services).shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Hinweis!"));
    QCOMPARE(shown[0].prompt,
             QStringLiteral("Die Einstellungsdatei \"%1\" ist nicht lesbar (sie ist ein Ordner) und "
                            "wurde als \"%2\" beiseitegelegt.")
                 .arg(env.registryFile(), env.path(aside[0])));
    // The box carries only the German text, while the system's reason goes to the log. QVERIFY2
    // prints the log if it is missing.
    QVERIFY2(env.errorLog().contains("Details: file to open is a directory"), qPrintable(env.errorLog()));
    QCOMPARE(services->settings.GetSetting("CountryCode", ""), QStringLiteral("49"));
}

void TestMain::f1AfterStartOpensMainWindowPage()
{
    test::TestEnv env;
    auto services = servicesFor(env);
    MainWindows windows(*services);
    QVERIFY(Main(*services, windows));
    // The key click only reaches a window that is already exposed.
    QVERIFY(QTest::qWaitForWindowExposed(windows.mainWindow()));
    QTest::keyClick(windows.mainWindow(), Qt::Key_F1);
    auto &help = static_cast<ui::RecordingHelpViewer &>(*services->help);
    // F1 opens the page named after the form, taken from the help folder that Main set.
    QCOMPARE(help.shownFiles, QStringList{KW_DATA_DIR "/help/frmHaupt.html"});
}

void TestMain::splashShowsVersionAndBusyBar()
{
    frmSplash splash;
    splash.Form_Load();
    QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version ") + versionText());
    // versionText must be three dot-separated numbers, such as 1.4.0.
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(versionText()).hasMatch());
    QVERIFY(splash.busyBar->isRunning());
}

// The folder tree is read while the splash is up, and the question about a
// slow store comes then: a splash kept above every window would hide it and
// the start would seem to hang.
void TestMain::splashStaysBelowQuestions()
{
    frmSplash splash;
    // The splash must be an ordinary window that other dialogs can cover.
    QVERIFY(!(splash.windowFlags() & Qt::WindowStaysOnTopHint));
}

// The offscreen screen spans (0,0) to (800,800).
void TestMain::windowOpensWhereItWasClosed_data()
{
    QTest::addColumn<QString>("saved");  // before the first start
    QTest::addColumn<QRect>("opensAt");  // null: the default size where the window system puts it
    // An empty saved value means nothing was stored.
    QTest::newRow("first start") << "" << QRect();
    QTest::newRow("saved place") << "40,50,700,500" << QRect(40, 50, 700, 500);
    // Each rejected value falls back to the default size. "-640,50,700,500" spans x -640 to 60,
    // leaving only 60 pixels on screen. "40,-300" puts the title bar above the top edge.
    QTest::newRow("left of the screen") << "-5000,50,700,500" << QRect();
    QTest::newRow("title bar above the screen") << "40,-300,700,500" << QRect();
    QTest::newRow("only a sliver on the screen") << "-640,50,700,500" << QRect();
    QTest::newRow("not four numbers") << "40,50,700" << QRect();
}

void TestMain::windowOpensWhereItWasClosed()
{
    QFETCH(QString, saved);
    QFETCH(QRect, opensAt);
    test::TestEnv env;
    env.settings.SaveSetting("WindowGeometry", saved);
    const QRect moved(60, 70, 760, 520);
    // Two starts share one env. The first checks the saved or default place, then moves the window
    // to moved and closes it. The second start must open at moved, which shows that closing stores
    // the geometry.
    for (const QRect &expected : {opensAt, moved}) {
        auto services = servicesFor(env);
        MainWindows windows(*services);
        QVERIFY(Main(*services, windows));
        // When the position is left to the window system, only the size is compared, against
        // defaultSize for the screens present.
        if (expected.isNull())
            QCOMPARE(windows.mainWindow()->size(), placement::defaultSize(placement::availableScreens()));
        else
            QCOMPARE(windows.mainWindow()->geometry(), expected);
        windows.mainWindow()->setGeometry(moved);
        // close() returns true only if the window accepted the close.
        QVERIFY(windows.mainWindow()->close());
    }
}

void TestMain::helpWindowKeepsItsSizeBetweenRuns_data()
{
    QTest::addColumn<QString>("saved");   // before the first run
    QTest::addColumn<QSize>("opensWith"); // in the first run
    QTest::newRow("nothing kept") << "" << ui::HelpBrowser::kDefaultSize;
    QTest::newRow("kept size") << "500,420" << QSize(500, 420);
    // A zero size is rejected just like text that does not parse as exactly two numbers.
    QTest::newRow("no size") << "0,0" << ui::HelpBrowser::kDefaultSize;
    QTest::newRow("not two numbers") << "500,420,7" << ui::HelpBrowser::kDefaultSize;
    QTest::newRow("not numbers") << "breit,hoch" << ui::HelpBrowser::kDefaultSize;
}

// The program's own help window, its size kept in the settings: a run opens
// it at the size the last one closed it with.
void TestMain::helpWindowKeepsItsSizeBetweenRuns()
{
    QFETCH(QString, saved);
    QFETCH(QSize, opensWith);
    test::TestEnv env;
    env.settings.SaveSetting("HelpWindowSize", saved);
    QWidget main;
    main.setGeometry(10, 10, 100, 100); // room beside it for the whole help
    main.show();
    // The first run opens with opensWith and is resized to 450x380 before closing. The second run
    // must open at 450x380, which proves that closeWindow stores the size.
    for (const QSize &expected : {opensWith, QSize(450, 380)}) {
        // These services keep the default help viewer, which the cast below treats as
        // ui::HelpBrowser.
        AppServices services(env.paths(KW_DATA_DIR));
        services.help->setHelpFolder(services.paths.helpFolder());
        services.help->showHelpFor(&main);
        QWidget *window = static_cast<ui::HelpBrowser &>(*services.help).window();
        QVERIFY(window);
        QCOMPARE(window->size(), expected);
        window->resize(450, 380);
        services.help->closeWindow();
    }
    // In the file, read back through a registry of its own.
    registry::Registry reread(env.registryFile());
    // The size is stored as "width,height".
    QCOMPARE(Settings(reread, env.messages).GetSetting("HelpWindowSize", ""), QString("450,380"));
}

void TestMain::dataFolderBesideTheProgram_data()
{
    QTest::addColumn<QStringList>("folders"); // made under an empty root
    QTest::addColumn<QString>("program");     // the executable's folder
    QTest::addColumn<QString>("data");        // "" for none
    // From usr/bin the data folder is found at usr/share/kontorwerk. From b/src/app it is found at
    // b/share/kontorwerk, one level further up.
    QTest::newRow("installed under a prefix") << QStringList{"usr/bin", "usr/share/kontorwerk"} << "usr/bin"
                                              << "usr/share/kontorwerk";
    QTest::newRow("in the build folder") << QStringList{"b/src/app", "b/share/kontorwerk"} << "b/src/app"
                                         << "b/share/kontorwerk";
    // A share folder with another name does not count, so the result is a null QString.
    QTest::newRow("no data anywhere") << QStringList{"usr/bin", "usr/share/anders"} << "usr/bin" << "";
}

void TestMain::dataFolderBesideTheProgram()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, program);
    QFETCH(QString, data);
    QTemporaryDir root;
    for (const QString &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));
    // An empty data column expects a null QString rather than a path under root.
    QCOMPARE(paths::dataFolderBeside(root.filePath(program)), data.isEmpty() ? QString() : root.filePath(data));
}

// scripts/run and a developer start build/src/app/kontorwerk without KONTORWERK_DATA.
void TestMain::thisBuildsProgramFindsThisBuildsData()
{
    // cleanPath normalizes the compile-time path so that it can be compared as text with the path
    // the lookup returns.
    QCOMPARE(paths::dataFolderBeside(KW_APP_DIR), QDir::cleanPath(KW_DATA_DIR));
}

// Creates the application and runs each private slot. Each _data slot supplies the rows for the
// test of the same name.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
