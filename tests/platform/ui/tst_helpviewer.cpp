/*
 * Tests the help viewer in two ways: which page file a window's object name maps to, and how the
 * real help window behaves when it is opened. RecordingHelpViewer only notes the files it would
 * show in shownFiles, so the name lookup and F1 can be checked without a window. HelpBrowser opens
 * a real window, and the tests check its QTextBrowser source, its geometry and the size it
 * remembers. Placement is tested twice: as plain geometry through helpPlacement with fixed
 * screens, and live on the test screen after F1. Size memory is a pair of callbacks: the first
 * returns the stored size, the second receives the size to store.
 */
#include "platform/ui/HelpViewer.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

using kw::ui::HelpBrowser;
using kw::ui::RecordingHelpViewer;

// QtTest runs these private slots in the order they are declared, and each _data slot supplies the
// rows for the slot of the same name without the suffix.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOfWindow_data();
    void pageOfWindow();
    void f1OpensPageOfItsWindow_data();
    void f1OpensPageOfItsWindow();
    void shippedPages_data();
    void shippedPages();
    void browserShowsThePage();
    void helpOfAModalDialogTakesClicks();
    void escapeClosesTheHelp();
    void placement_data();
    void placement();
    void placementWithoutRoomForTheWholeHelp_data();
    void placementWithoutRoomForTheWholeHelp();
    void opensBesideTheWindowItExplains();
    void f1LeavesTheExplainedControlsInView_data();
    void f1LeavesTheExplainedControlsInView();
    void browserOpensTheWindowsSection();
    void keepsTheSizeTheUserGaveIt_data();
    void keepsTheSizeTheUserGaveIt();
};

namespace {

// The help folder that ships with the program, built from KW_DATA_DIR at compile time, so the
// tests that use it read the real pages rather than a temporary folder.
const QString kShipped = QStringLiteral(KW_DATA_DIR "/help");

// A help folder with two pages of its own.
struct Folder
{
    // QTemporaryDir removes the folder and its pages when the Folder goes out of scope, so each
    // test row starts with a fresh folder.
    QTemporaryDir dir;
    Folder()
    {
        // index.html is the page the rows expect when a window has no page of its own; frmOptions
        // and frmHaupt are the two pages that belong to windows.
        for (const char *name : {"index.html", "frmOptions.html", "frmHaupt.html"}) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write("<h1>x</h1>");
        }
    }
    // Builds the absolute path the viewer is expected to return, e.g. page("frmOptions") gives
    // <tempdir>/frmOptions.html.
    QString page(const QString &name) const { return dir.filePath(name + ".html"); }
};

} // namespace

void TestHelpViewer::pageOfWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::newRow("window with a page") << "frmOptions" << "frmOptions";
    QTest::newRow("window without a page") << "frmNirgends" << "index";
    QTest::newRow("unnamed window") << "" << "index";
    // Only an exact name match counts: "frmoptions" must give index even where a case-insensitive
    // file system would open frmOptions.html.
    QTest::newRow("name in other case") << "frmoptions" << "index";
    QTest::newRow("name reaching out of the folder") << "../frmOptions" << "index";
    // The copy below gives this name a real file to find, so index here shows the viewer does not
    // join paths onto the folder.
    QTest::newRow("name with a path inside") << "sub/frmOptions" << "index";
}

void TestHelpViewer::pageOfWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    Folder folder;
    // A page outside the folder that a crafted name could otherwise reach.
    QDir(folder.dir.path()).mkdir("sub");
    // The copy goes into a subfolder of the help folder, which the "name with a path inside" row
    // depends on.
    QFile(folder.page("frmOptions")).copy(folder.dir.filePath("sub/frmOptions.html"));
    RecordingHelpViewer help;
    help.setHelpFolder(folder.dir.path());
    // pageFile returns the full path, so it is compared with folder.page rather than with a bare
    // page name.
    QCOMPARE(help.pageFile(window), folder.page(page));
}

void TestHelpViewer::f1OpensPageOfItsWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("F1 in the main window") << "frmHaupt" << Qt::KeyboardModifiers() << QStringList{"frmHaupt"};
    QTest::newRow("F1 in a dialog") << "frmOptions" << Qt::KeyboardModifiers() << QStringList{"frmOptions"};
    QTest::newRow("F1 in a window without page") << "frmAnders" << Qt::KeyboardModifiers() << QStringList{"index"};
    // Only a plain F1 counts; with Shift held nothing is shown, so the expected list is empty.
    QTest::newRow("Shift+F1 is not help") << "frmHaupt" << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringList{};
}

void TestHelpViewer::f1OpensPageOfItsWindow()
{
    QFETCH(QString, window);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, pages);
    Folder folder;
    RecordingHelpViewer help;
    help.setHelpFolder(folder.dir.path());
    // Without installF1Key the F1 press below would reach no viewer.
    help.installF1Key();

    QDialog dialog;
    dialog.setObjectName(window);
    // The control has no object name of its own, so the expected page can only come from the
    // window that contains it.
    auto *edit = new QLineEdit(&dialog); // the key lands on a control, not on the window itself
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(edit, Qt::Key_F1, modifiers);

    QStringList expected;
    for (const QString &p : pages)
        expected << folder.page(p);
    // shownFiles lists every page in the order it was shown; a single F1 must add exactly one
    // entry.
    QCOMPARE(help.shownFiles, expected);
}

void TestHelpViewer::shippedPages_data()
{
    QTest::addColumn<QString>("page");
    // Every page the program ships; each row's tag is the page name itself.
    for (const char *page : {"index", "info", "frmHaupt", "frmOptions", "frmQuickOptions", "frmReplace",
                             "frmMClassChange", "frmHoliday", "frmTelPruef", "frmTelDB", "frmVorwahlen",
                             "frmNameCheck", "frmUndo", "frmSharedFolderOpen"})
        QTest::newRow(page) << QString::fromUtf8(page);
}

void TestHelpViewer::shippedPages()
{
    QFETCH(QString, page);
    RecordingHelpViewer help;
    help.setHelpFolder(kShipped);
    // Checks that a shipped name maps straight to kShipped/<name>.html, and also gives the path
    // that is opened below.
    QCOMPARE(help.pageFile(page), kShipped + "/" + page + ".html");
    QFile file(help.pageFile(page));
    // The file name is the failure message, so a missing page is named in the output.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(html.contains("<h1>"));
    if (page == "index") // the first page carries the instruction text
        QVERIFY(html.contains(QString::fromUtf8("Wählen Sie anschließend die gewünschte Aktion aus.")));
    if (page == "info") // the place the reference data's sources go
        QVERIFY(html.contains("id=\"quellen\""));
}

void TestHelpViewer::browserShowsThePage()
{
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    QWidget owner;
    owner.setObjectName("frmReplace");
    help.showHelpFor(&owner);
    QVERIFY(help.window());
    // The owner widget is never shown, yet showHelpFor must still open a visible help window.
    QVERIFY(help.window()->isVisible());
    auto *browser = help.window()->findChild<QTextBrowser *>();
    QVERIFY(browser);
    QCOMPARE(browser->source().toLocalFile(), kShipped + "/frmReplace.html");
    // Checks the rendered text as well, which proves the page was loaded and not only that its URL
    // was set.
    QVERIFY(browser->toPlainText().contains("Suchen und Ersetzen"));
}

namespace {

// Counts the mouse presses that reach the object it watches; returning false passes every event
// on, so the browser still handles the click.
struct PressCounter : QObject
{
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a press and 0 for any other event.
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

} // namespace

// Help opened before a modal dialog, then F1 in the dialog: the help takes a
// click from the window system, which drops clicks on blocked windows.
void TestHelpViewer::helpOfAModalDialogTakesClicks()
{
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    help.installF1Key();
    QWidget main;
    // The help window is opened before the modal dialog exists, so the dialog's modality would
    // block it unless the viewer prevents that.
    help.showHelpFor(&main);
    QDialog dialog(&main);
    dialog.setObjectName("frmSharedFolderOpen");
    // ApplicationModal blocks input to every other top-level window, the help included, unless
    // something exempts it.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // F1 in the dialog must switch the already open help to the dialog's page, checked below.
    QTest::keyClick(&dialog, Qt::Key_F1);

    QVERIFY(QTest::qWaitForWindowExposed(help.window()));
    auto *browser = help.window()->findChild<QTextBrowser *>();
    QCOMPARE(browser->source().toLocalFile(), kShipped + "/frmSharedFolderOpen.html");
    PressCounter counter;
    browser->viewport()->installEventFilter(&counter);
    // The QWindow overload of mouseClick takes window coordinates, so the point inside the
    // viewport is mapped into the help window first.
    const QPoint inside = browser->viewport()->mapTo(help.window(), QPoint(20, 20));
    // Clicking through the window handle goes the way a real click does, where blocked windows
    // lose it; a click sent to the widget would skip that check.
    QTest::mouseClick(help.window()->windowHandle(), Qt::LeftButton, {}, inside);
    QCOMPARE(counter.presses, 1);
}

void TestHelpViewer::escapeClosesTheHelp()
{
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    QWidget main;
    main.setObjectName("frmHaupt");
    main.show();
    help.showHelpFor(&main);
    // QPointer turns null if closing deletes the window, which is why the check below accepts
    // either a deleted or a hidden window.
    QPointer<QWidget> window = help.window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The key lands where a person's would: in the page, which has the focus.
    auto *browser = window->findChild<QTextBrowser *>();
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull() || !window->isVisible());
}

// The screen is 0,0 to 1000 x 800 in every row.
void TestHelpViewer::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("explained");
    QTest::addColumn<QRect>("expected");
    // Window spans x 50 to 550; the help goes against its right edge at 550, and 550 + 400 = 950
    // still fits within 1000.
    QTest::newRow("room on the right") << QSize(400, 500) << QRect(50, 100, 500, 400) << QRect(550, 100, 400, 500);
    // Right of the window only 1000 − 950 = 50 is free, so the help goes to the left: 500 − 400 =
    // 100.
    QTest::newRow("room on the left only") << QSize(400, 500) << QRect(500, 100, 450, 400) << QRect(100, 100, 400, 500);
    QTest::newRow("no room either side: against the roomier edge")
        << QSize(400, 500) << QRect(200, 100, 700, 400) << QRect(0, 100, 400, 500);
    QTest::newRow("near the bottom: moved up onto the screen")
        << QSize(400, 500) << QRect(50, 600, 500, 150) << QRect(550, 300, 400, 500);
    QTest::newRow("larger than the screen: made smaller")
        << QSize(1400, 900) << QRect(50, 100, 500, 400) << QRect(550, 0, 450, 800);
    // With no window to explain, the help is centred: (1000 − 400) / 2 = 300 and (800 − 500) / 2 =
    // 150.
    QTest::newRow("no window to explain: centred") << QSize(400, 500) << QRect() << QRect(300, 150, 400, 500);
}

void TestHelpViewer::placement()
{
    QFETCH(QSize, size);
    QFETCH(QRect, explained);
    QFETCH(QRect, expected);
    // The three-argument form, with no controls rectangle to avoid.
    QCOMPARE(kw::ui::helpPlacement(size, explained, QRect(0, 0, 1000, 800)), expected);
}

// The help window's frame is 656 x 592 in every row.
void TestHelpViewer::placementWithoutRoomForTheWholeHelp_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("explained");
    QTest::addColumn<QRect>("controls"); // none: an invalid rectangle
    QTest::addColumn<QRect>("expected");
    const QRect wide(0, 0, 1920, 1080);
    const QRect laptop(0, 0, 1366, 768);
    const QRect small(0, 0, 800, 600);
    QTest::newRow("room beside narrower than the help: beside it, narrowed")
        << wide << QRect(462, 200, 996, 680) << QRect() << QRect(1458, 200, 462, 592);
    QTest::newRow("room beside below the minimum width: over the window, not squeezed")
        << laptop << QRect(250, 50, 996, 680) << QRect() << QRect(0, 50, 656, 592);
    QTest::newRow("controls on the left: over the window's right side")
        << laptop << QRect(185, 50, 996, 680) << QRect(200, 100, 250, 400) << QRect(710, 50, 656, 592);
    QTest::newRow("controls on the right: over the window's left side")
        << laptop << QRect(185, 50, 996, 680) << QRect(900, 100, 250, 400) << QRect(0, 50, 656, 592);
    QTest::newRow("window filling the screen: over its half away from the controls")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1008, 700) << QRect(10, 40, 300, 600) << QRect(504, 0, 520, 592);
    QTest::newRow("800x600 filled by the window: half of it, widened to the minimum")
        << small << QRect(0, 0, 800, 600) << QRect(10, 40, 250, 500) << QRect(380, 0, 420, 592);
    QTest::newRow("800x600, controls on the right")
        << small << QRect(0, 0, 784, 560) << QRect(450, 40, 300, 500) << QRect(0, 0, 420, 592);
    QTest::newRow("window reaching past the screen's left edge")
        << small << QRect(-200, 0, 700, 600) << QRect() << QRect(150, 0, 650, 592);
}

void TestHelpViewer::placementWithoutRoomForTheWholeHelp()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, explained);
    QFETCH(QRect, controls);
    QFETCH(QRect, expected);
    const QRect placed = kw::ui::helpPlacement(QSize(656, 592), explained, screen, controls);
    QCOMPARE(placed, expected);
    // Apart from the exact rectangle, every row must stay on the screen and clear of the controls;
    // an invalid controls rectangle intersects nothing, so rows without controls meet the second
    // check at once.
    QVERIFY(screen.contains(placed));
    QVERIFY(!placed.intersects(controls));
}

void TestHelpViewer::opensBesideTheWindowItExplains()
{
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    // The stored size is 300 x 400 and no saver is given; the window must open at that stored
    // size.
    help.setSizeMemory({[] { return QSize(300, 400); }, {}});
    QDialog dialog;
    dialog.setObjectName("frmReplace");
    dialog.setGeometry(40, 60, 360, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    help.showHelpFor(&dialog);
    QWidget *window = help.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(!window->frameGeometry().intersects(dialog.frameGeometry()), "help covers its dialog");
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QCOMPARE(window->size(), QSize(300, 400));
}

// F1 on a real window of the test screen (800 x 600): the help opens beside
// it where there is room, else over the side away from the focused control;
// a help narrowed to do so still wants its own size the next time.
void TestHelpViewer::f1LeavesTheExplainedControlsInView_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("controlsLeft"); // where the focused control sits in the window
    QTest::addColumn<bool>("beside");       // the help leaves the whole window in view
    QTest::newRow("room beside the window") << QRect(20, 40, 300, 300) << true << true;
    QTest::newRow("window filling the screen, tree on the left") << QRect(0, 0, 800, 600) << true << false;
    QTest::newRow("window filling the screen, list on the right") << QRect(0, 0, 800, 600) << false << false;
}

void TestHelpViewer::f1LeavesTheExplainedControlsInView()
{
    QFETCH(QRect, window);
    QFETCH(bool, controlsLeft);
    QFETCH(bool, beside);
    QList<QSize> saved;
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    // An invalid stored size means none is remembered; every size the viewer stores lands in
    // saved.
    help.setSizeMemory({[] { return QSize(); }, [&](const QSize &size) { saved << size; }});
    help.installF1Key();

    QWidget main;
    main.setObjectName("frmHaupt");
    auto *tree = new QTreeWidget(&main);
    // A third of the window's width, so in a window that fills the screen the tree takes up one
    // side.
    tree->setFixedWidth(window.width() / 3);
    auto *text = new QLabel("Wählen Sie anschließend die gewünschte Aktion aus.", &main);
    text->setWordWrap(true);
    auto *columns = new QHBoxLayout(&main);
    // The tree and the label swap places by row; the label always gets stretch 1, so the tree
    // stays at one edge.
    columns->addWidget(controlsLeft ? static_cast<QWidget *>(tree) : text, controlsLeft ? 0 : 1);
    columns->addWidget(controlsLeft ? static_cast<QWidget *>(text) : tree, controlsLeft ? 1 : 0);
    main.setGeometry(window);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F1);

    QWidget *shown = help.window();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect helpFrame = shown->frameGeometry();
    QVERIFY(shown->screen()->availableGeometry().contains(helpFrame));
    // The tree's area in global coordinates, the same space frameGeometry uses.
    const QRect treeArea(tree->mapToGlobal(QPoint(0, 0)), tree->size());
    QVERIFY2(!helpFrame.intersects(treeArea), "help covers the focused control");
    QCOMPARE(!helpFrame.intersects(main.frameGeometry()), beside);

    help.closeWindow();
    // The full-screen rows show a narrowed help, yet the one size stored is kDefaultSize.
    QCOMPARE(saved, QList<QSize>{HelpBrowser::kDefaultSize});
}

void TestHelpViewer::browserOpensTheWindowsSection()
{
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    QWidget owner;
    owner.setObjectName("frmOptions");
    // The section named by this property becomes the URL fragment of the page shown.
    owner.setProperty(kw::ui::kHelpSectionProperty, "telefon");
    help.showHelpFor(&owner);
    auto *browser = help.window()->findChild<QTextBrowser *>();
    QCOMPARE(browser->source().toLocalFile(), kShipped + "/frmOptions.html");
    QCOMPARE(browser->source().fragment(), QString("telefon"));
}

void TestHelpViewer::keepsTheSizeTheUserGaveIt_data()
{
    QTest::addColumn<QString>("goes"); // how the help window leaves the screen
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("its dialog closes") << "dialog";
    QTest::newRow("the program ends") << "end";
}

void TestHelpViewer::keepsTheSizeTheUserGaveIt()
{
    QFETCH(QString, goes);
    // Stays invalid until the end of the block, so the first help window opens at kDefaultSize.
    QSize kept;
    QList<QSize> saved;
    HelpBrowser help;
    help.setHelpFolder(kShipped);
    help.installF1Key();
    help.setSizeMemory({[&] { return kept; }, [&](const QSize &size) { saved << size; }});
    {
        QWidget main;
        main.show();
        // Held in a unique_ptr so the "dialog" row can delete it while the help is open; deleting
        // a QObject removes it from its parent main.
        auto dialog = std::make_unique<QDialog>(&main);
        dialog->setObjectName("frmOptions");
        dialog->setGeometry(10, 10, 100, 100); // room beside it for the whole help
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        QPointer<QWidget> window = help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), HelpBrowser::kDefaultSize);
        // Stands for a person dragging the window to a new size.
        window->resize(520, 430);
        if (goes == "Escape") {
            // The person turns to the help window before pressing the key.
            window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), window.data());
            QTest::keyClick(window->findChild<QTextBrowser *>(), Qt::Key_Escape);
        }
        else if (goes == "dialog")
            dialog.reset();
        else
            help.closeWindow();
        QTRY_VERIFY(window.isNull() || !window->isVisible());
    }
    // value(0) gives an invalid QSize when nothing was stored, so a missing save fails as a
    // compare and does not crash.
    QCOMPARE(saved.value(0), QSize(520, 430));

    // The stored size is fed back through the getter, so a later window must open at 520 x 430
    // without F1.
    kept = saved.first();
    QWidget other;
    other.setGeometry(10, 10, 100, 100);
    other.show();
    help.showHelpFor(&other);
    QCOMPARE(help.window()->size(), QSize(520, 430));
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
