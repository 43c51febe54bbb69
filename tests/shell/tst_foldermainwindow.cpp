/*
 * Drives the main window frmHaupt with MainWindowFolders wired to its controls, and checks what a
 * person sees through widgets found by object name. That covers the folder tree after loading and
 * refreshing, the tick buttons, the shared-folder frame opened from the menu, and the width the
 * folder frame takes for its names. World builds the services, the window and the folder logic in
 * that order, routes the window's actions, loads and shows the window. Each test then clicks
 * buttons or triggers actions and inspects tree lines, shown messages and widget sizes.
 */
#include "FolderFixture.h"

#include "platform/mailstore/Folder.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/ui/HelpViewer.h"
#include "shell/AppServices.h"
#include "shell/BusyState.h"
#include "shell/MainWindowFolders.h"
#include "shell/WindowPlacement.h"
#include "shell/frmHaupt.h"
#include "shell/frmSharedFolderOpen.h"
#include "support/ViewText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QtTest>

using namespace kw;

namespace {

// The main window wired to the folder logic as the program wires it.
struct World
{
    test::TestEnv env;
    // Keeping the raw pointer lets tests read the shown messages after ownership has passed to
    // services through the unique_ptr.
    ui::ScriptedMessageBox *box = new ui::ScriptedMessageBox;
    AppServices services{env.paths(KW_DATA_DIR),
                         std::unique_ptr<ui::MessageBox>(box), std::make_unique<ui::RecordingHelpViewer>(),
                         &test::TestEnv::fixedNow};
    // Declared after services because members are built in declaration order; the window takes its
    // messages and help from services that already exist.
    frmHaupt window{services.messages, *services.help};
    MainWindowFolders *folders = nullptr;

    explicit World(const QString &fixture = QStringLiteral("folders/two-stores.json"))
    {
        // An absolute path is read as a profile file and a relative one as a fixture name. An
        // empty name writes no profile at all.
        if (QFileInfo(fixture).isAbsolute())
            mailstore::fixture::createProfileFromFile(env.profileFile(), fixture);
        else if (!fixture.isEmpty())
            test::createProfile(env, fixture);
        services.busy.attach(BusyControls::of(window.controls()));
        services.busy.watchWindow(&window);
        folders = new MainWindowFolders(&window, window.controls(), window.controls(), services.busy,
                                        services.folderTree, services.sharedFolder, services.messages);
        // Each action name the window raises is routed to the MainWindowFolders method with the
        // same name.
        window.setAction("tvwFolderFill", [this] { folders->tvwFolderFill(); });
        window.setAction("cmdAktualisieren", [this] { folders->cmdAktualisieren_Click(); });
        window.setAction(QString::fromUtf8("cmdAlleRück"), [this] { folders->cmdAlleRueck_Click(); });
        window.setAction("cmdZweigMark", [this] { folders->cmdZweigMark_Click(); });
        window.setAction("mnuSharedOpen", [this] { folders->mnuSharedOpen_Click(); });
        window.setAction("cmdCloseShared", [this] { folders->cmdCloseShared_Click(); });
        window.setAction("frmSharedFolder", [this] { folders->frmSharedFolder_Click(); });
        // Form_Load reads the profile into the tree, so a World is filled and shown once its
        // constructor returns.
        window.Form_Load();
        window.resize(900, 640);
        window.show();
    }
    QTreeWidget *tree() { return window.findChild<QTreeWidget *>("TvwOrdner"); }
    QTreeWidgetItem *node(const QString &path) { return test::nodeAt(*tree(), path); }
    template<typename T = QWidget> T *get(const QString &name) { return window.findChild<T *>(name); }
    void click(const QString &button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    // Fills the shared-folder dialog once it is up and presses OK.
    void openSharedByMenu(const QString &name, int position)
    {
        // Queued before the trigger because the dialog is modal and trigger returns only after it
        // closes. The queued call runs inside the dialog's own event loop, fills it in and presses
        // OK.
        QTimer::singleShot(0, [name, position] {
            auto *dialog = qobject_cast<frmSharedFolderOpen *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->controls().txtName->setText(name);
            dialog->controls().cmbFolderTyp->setCurrentIndex(position);
            QTest::mouseClick(dialog->controls().cmdOK, Qt::LeftButton);
        });
        get<QAction>("mnuSharedOpen")->trigger();
    }
};

} // namespace

class TestFolderMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadFillsTree();
    void missingProfileIsCreated();
    void refreshRereadsAndTellsUser();
    void refreshIsBusyWhileReading();
    void branchAndUntickButtons();
    void userTickMarksFolder();
    void sharedFolderFromMenuAndClose();
    void screenshotOfSampleProfile();
    void folderNamesShowWhole_data();
    void folderNamesShowWhole();
    void draggedSplitterIsKept();
};

void TestFolderMainWindow::loadFillsTree()
{
    World w;
    QCOMPARE(test::treeLines(*w.tree()).size(), 14);
    QCOMPARE(w.tree()->topLevelItemCount(), 2);
    // After loading, Timer1 is stopped and no message has been shown.
    QVERIFY(!w.get<QTimer>("Timer1")->isActive());
    QVERIFY(w.box->shown.isEmpty());
}

void TestFolderMainWindow::missingProfileIsCreated()
{
    // No profile file exists, so loading creates one with a single store, Persönliche Ordner, that
    // already holds folders.
    World w(QString{});
    QVERIFY(QFile::exists(w.env.profileFile()));
    QCOMPARE(w.tree()->topLevelItemCount(), 1);
    QCOMPARE(w.tree()->topLevelItem(0)->text(0), QString::fromUtf8("Persönliche Ordner"));
    QVERIFY(w.tree()->topLevelItem(0)->childCount() > 0);
}

void TestFolderMainWindow::refreshRereadsAndTellsUser()
{
    World w;
    foldertree::setTicked(w.node("Archiv/2025"), true);
    // The tick on Archiv/2025 gives the refresh something to clear, and the open shared folder
    // gives it something to keep.
    w.openSharedByMenu("Erika Mustermann", 0);
    QCOMPARE(w.services.sharedFolder.SharedFolderState(), QString("OPEN"));
    w.box->shown.clear();

    w.click("cmdAktualisieren");
    // Exactly one message, titled Info!, reports the refresh.
    QCOMPARE(w.box->prompts(), QStringList{"Alle Ordner neu eingelesen."});
    QCOMPARE(w.box->shown.first().buttons, 64);
    QCOMPARE(w.box->shown.first().title, QString("Info!"));
    QCOMPARE(test::treeLines(*w.tree()).size(), 14);
    QVERIFY(!foldertree::isTicked(w.node("Archiv/2025")));
    // Re-reading the tree leaves the shared folder open.
    QCOMPARE(w.services.sharedFolder.SharedFolderState(), QString("OPEN"));
    QVERIFY(w.get("frmSharedFolder")->isVisible());
}

// While the tree is read again no tool can start on half a tree, and a second
// click on the button does nothing.
void TestFolderMainWindow::refreshIsBusyWhileReading()
{
    World w;
    QList<bool> toolsEnabled;
    // The yield hook runs mid-read. It records whether OutBar1 is enabled and tries a second
    // refresh, which must do nothing.
    w.services.folderTree.setYield([&] {
        toolsEnabled << w.get("OutBar1")->isEnabled();
        w.folders->cmdAktualisieren_Click();
    });
    w.click("cmdAktualisieren");
    QVERIFY(!toolsEnabled.isEmpty());
    // Disabled at every yield, enabled again afterwards, and one box in all: the nested click
    // neither read the tree nor reported anything.
    QVERIFY(!toolsEnabled.contains(true));
    QVERIFY(w.get("OutBar1")->isEnabled());
    QVERIFY(w.get("TvwOrdner")->isEnabled());
    QCOMPARE(test::treeLines(*w.tree()).size(), 14);
    QCOMPARE(w.box->shown.size(), 1);
}

void TestFolderMainWindow::branchAndUntickButtons()
{
    World w;
    foldertree::selectNode(w.tree(), w.node("Persönliche Ordner/Kontakte"));
    // cmdZweigMark ticks and expands the selected node and ticks every folder below it, but leaves
    // the store above unticked.
    w.click("cmdZweigMark");
    QVERIFY(foldertree::isTicked(w.node("Persönliche Ordner/Kontakte")));
    QVERIFY(foldertree::isTicked(w.node("Persönliche Ordner/Kontakte/Kunden")));
    QVERIFY(!foldertree::isTicked(w.node("Persönliche Ordner")));
    QVERIFY(w.node("Persönliche Ordner/Kontakte")->isExpanded());

    // cmdAlleRück unticks and collapses every node.
    w.click(QString::fromUtf8("cmdAlleRück"));
    for (QTreeWidgetItem *n : foldertree::nodesInOrder(w.tree())) {
        QVERIFY(!foldertree::isTicked(n));
        QVERIFY(!n->isExpanded());
    }
}

void TestFolderMainWindow::userTickMarksFolder()
{
    World w;
    foldertree::selectNode(w.tree(), w.node("Archiv/2025"));
    // Ticking a node also selects it, replacing the earlier selection of Archiv/2025.
    w.node("Persönliche Ordner/Kalender")->setCheckState(0, Qt::Checked); // as a click does
    QCOMPARE(foldertree::selectedNode(w.tree()), w.node("Persönliche Ordner/Kalender"));
    // With only the calendar ticked, an appointment-only working set must be OK and have
    // MarkedIndex 1.
    const WorkingSet set = w.services.folders.GetActivatedFolders("OnlyAppointment");
    QVERIFY(set.OK);
    QCOMPARE(set.MarkedIndex, 1);
}

void TestFolderMainWindow::sharedFolderFromMenuAndClose()
{
    World w;
    // The name is entered in lower case and the label shows it capitalised; position 1 of the type
    // box shows as Kontakte.
    w.openSharedByMenu("erika mustermann", 1);
    QVERIFY(w.get("frmSharedFolder")->isVisible());
    QCOMPARE(w.get<QLabel>("lblName")->text(), QString("Erika Mustermann"));
    QCOMPARE(w.get<QLabel>("lblTyp")->text(), QString("Kontakte"));

    // Unticking the caption box is a click on the frame.
    auto *frame = w.get<QGroupBox>("frmSharedFolder");
    frame->setChecked(false);
    // setChecked alone does not emit clicked, so the signal is raised by hand to run the frame's
    // handler.
    Q_EMIT frame->clicked(false);
    QVERIFY(frame->isHidden());
    QCOMPARE(w.services.sharedFolder.SharedFolderState(), QString("CLOSE"));

    w.openSharedByMenu("Erika Mustermann", 0);
    // Opening again ticks the frame's caption box once more.
    QVERIFY(frame->isChecked());
    w.click("cmdCloseShared");
    QVERIFY(frame->isHidden());
    QCOMPARE(w.services.sharedFolder.SharedFolderState(), QString("CLOSE"));
}

// Set KW_SCREENSHOT to a file name to look at the window over the sample profile.
void TestFolderMainWindow::screenshotOfSampleProfile()
{
    const QString sample = QStringLiteral(KW_DATA_DIR "/profiles/sample.json");
    // Skipped when the build has no sample profile, so the test does not fail on its absence.
    if (!QFile::exists(sample))
        QSKIP("no sample profile in this build");
    World w(sample);
    QVERIFY(w.tree()->topLevelItemCount() >= 2);
    w.tree()->expandAll();
    w.openSharedByMenu("Erika Mustermann", 0);
    QVERIFY(w.get("frmSharedFolder")->isVisible());
    const QString file = qEnvironmentVariable("KW_SCREENSHOT");
    if (!file.isEmpty())
        QVERIFY(w.window.grab().save(file));
}

void TestFolderMainWindow::folderNamesShowWhole_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("opened"); // every folder opened, as a person clicks through them
    QTest::addColumn<bool>("removed"); // a removal of duplicates has added its folder
    // Two screen sizes, each with the tree as loaded and fully opened, plus one row with the long
    // duplicates folder added: five rows.
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height());
        QTest::newRow(qPrintable(name + ", as loaded")) << screen << false << false;
        QTest::newRow(qPrintable(name + ", all opened")) << screen << true << false;
    }
    QTest::newRow("1920 x 1080, duplicates folder added") << QSize(1920, 1080) << true << true;
}

// The window at the size it opens with on that screen, over the demo profile:
// the folder frame is as wide as the names it shows need.
void TestFolderMainWindow::folderNamesShowWhole()
{
    QFETCH(QSize, screen);
    QFETCH(bool, opened);
    QFETCH(bool, removed);
    World w(QStringLiteral(KW_DATA_DIR "/profiles/sample.json"));
    // The window takes the size placement::defaultSize picks for a single screen of that size at
    // the origin.
    w.window.resize(placement::defaultSize({QRect(QPoint(), screen)}));
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    if (removed) {
        const mailstore::FolderPtr contacts = w.services.mailProfile.mapiNamespace()
                                                  ->Folders()
                                                  ->Item(QString::fromUtf8("Persönliche Ordner"))
                                                  ->Folders()
                                                  ->Item("Kontakte");
        const mailstore::FolderPtr made =
            contacts->Folders()->Add(QString::fromUtf8("Duplikate (erstellt von Kontorwerk)"));
        // addFolder must accept the new folder under Kontakte so that its long name enters the
        // tree.
        QVERIFY(w.services.folderTree.addFolder(contacts, made->EntryID()));
    }
    if (opened) {
        for (QTreeWidgetItem *node : foldertree::nodesInOrder(w.tree()))
            node->setExpanded(true);
    }
    // QTRY_VERIFY2 retries while processing events, so a width the window sets later still counts.
    // On timeout its message is the first name shown cut off.
    QTRY_VERIFY2(test::firstCutText(*w.tree(), 0).isEmpty(), qPrintable(test::firstCutText(*w.tree(), 0)));
    // A scroll bar maximum of 0 means no horizontal scrolling is left.
    QCOMPARE(w.tree()->horizontalScrollBar()->maximum(), 0);
    // Within its share: the text beside it keeps the rest.
    QVERIFY(w.get("frmFolder")->width() <= w.get("mainSplitter")->width() / 2);
    // The last row, for example, is saved under the name main-1920x1080-opened-removed.
    QVERIFY(test::saveScreenshot(w.window,
                                 QStringLiteral("main-%1x%2%3%4")
                                     .arg(screen.width())
                                     .arg(screen.height())
                                     .arg(opened ? "-opened" : "", removed ? "-removed" : "")));
}

// Once the person has dragged the splitter, opening folders no longer moves it.
void TestFolderMainWindow::draggedSplitterIsKept()
{
    World w(QStringLiteral(KW_DATA_DIR "/profiles/sample.json"));
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWidget *frame = w.get("frmFolder");
    QTRY_VERIFY(test::firstCutText(*w.tree(), 0).isEmpty());
    // The width after the window fitted the frame to the loaded names, used as the reference for
    // the drag.
    const int fitted = frame->width();

    QSplitterHandle *handle = w.get<QSplitter>("mainSplitter")->handle(1);
    const QPoint grip = handle->rect().center();
    // Pressing, moving and releasing 80 px to the right must widen the folder frame by exactly 80
    // px.
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(80, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(80, 0));
    QCOMPARE(frame->width(), fitted + 80);

    for (QTreeWidgetItem *node : foldertree::nodesInOrder(w.tree()))
        node->setExpanded(true);
    // A short wait lets any deferred resize run before the width is checked again.
    QTest::qWait(50);
    QCOMPARE(frame->width(), fitted + 80);
}

QTEST_MAIN(TestFolderMainWindow)
#include "tst_foldermainwindow.moc"
