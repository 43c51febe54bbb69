/*
 * Qt Test cases that drive the duplicate search through the real main window and its parts. The
 * end-to-end tests build a profile, wire the actions, tick a folder in "TvwOrdner", trigger "Dup"
 * and read "tvwDups" through the two helpers, which turn the tree into short strings. The other
 * cases test TreeDupsView alone, the reset that starting a busy operation applies to the list, the
 * splitting of an entry's text into name, folder and date, and the layout of the list on two
 * screen sizes.
 */
#include "DupsTestWorld.h"
#include "app/Dispatch.h"
#include "duplicates/DuplicateActions.h"
#include "duplicates/Removal.h"
#include "duplicates/ScanTypes.h"
#include "duplicates/TreeDupsView.h"
#include "platform/mailstore/Fixture.h"
#include "platform/ui/HelpViewer.h"
#include "shell/AppServices.h"
#include "shell/BusyState.h"
#include "shell/SettingNames.h"
#include "shell/WindowPlacement.h"
#include "shell/frmHaupt.h"
#include "support/ViewText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QtTest>

using namespace kw;
using namespace kw::DupsDel;
using kw::test::at;

namespace {

QTreeWidgetItem *nodeNamed(QTreeWidget *tree, const QString &text)
{
    // The search is recursive and exact; null comes back when nothing matches, so callers check
    // the result before they use it.
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Lists each root, then its children indented by two spaces, each as the first word of its text
// with "*" appended when ticked. A ticked child "Abel (Kunden, …)" becomes "  Abel*".
QStringList describeList(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tree->topLevelItem(i);
        out << root->text(0).section(' ', 0, 0) + (root->checkState(0) == Qt::Checked ? "*" : "");
        for (int c = 0; c < root->childCount(); ++c)
            out << "  " + root->child(c)->text(0).section(' ', 0, 0)
                       + (root->child(c)->checkState(0) == Qt::Checked ? "*" : "");
    }
    return out;
}

} // namespace

class TestDupsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanListsAndRemovesThroughTheWindow();
    void profileIsOpenedOnceForTheWholeRun();
    void listKeepsTheOrderNodesWereAdded();
    void runStartEmptiesTheList_data();
    void runStartEmptiesTheList();
    void entryColumns_data();
    void entryColumns();
    void listShowsNameFolderAndDate_data();
    void listShowsNameFolderAndDate();
};

void TestDupsWindow::scanListsAndRemovesThroughTheWindow()
{
    test::World w;
    // Only the FileAs criterion is switched on, so contacts match by FileAs alone.
    for (const Criterion &c : scanType(ScanKind::Contacts).criteria)
        w.set(c.setting + (c.setting == setting::KontakteFileAs ? "=1" : "=0"));
    const auto folder = w.addFolder("Kunden", "IPM.Contact");
    for (const char *name : {"Abel", "Busch", "Abel", "Busch", "Abel", "Carl"})
        w.addItem(folder, 40, {{"FileAs", name}}, at(int(w.fieldOf(folder, "FileAs").size())));

    AppServices services(w.env.paths(),
                         std::make_unique<ui::ScriptedMessageBox>(), std::make_unique<ui::RecordingHelpViewer>());
    frmHaupt window(services.messages, *services.help);
    QVERIFY(app::wireActions(window, services).rejected.isEmpty());
    window.Form_Load();
    auto *tree = window.findChild<QTreeWidget *>("TvwOrdner");
    QTreeWidgetItem *node = nodeNamed(tree, "Kunden");
    QVERIFY(node);
    node->setCheckState(0, Qt::Checked);
    tree->setCurrentItem(node);

    window.trigger("Dup");
    auto *dups = window.findChild<QTreeWidget *>("tvwDups");
    // With age deciding, the oldest "Abel" and "Busch" become unticked roots, and their later
    // copies are ticked children. "Carl" has no copy, so it gets no node.
    QCOMPARE(describeList(dups), (QStringList{"Abel", "  Abel*", "  Abel*", "Busch", "  Busch*"}));
    QVERIFY(!window.findChild<QWidget *>("frmDups")->isHidden());
    QVERIFY(window.findChild<QPushButton *>("cmdDupDel")->isEnabled());
    QCOMPARE(window.findChild<QLabel *>("lblStatus")->text(), QString("Bereit"));
    QCOMPARE(dups->topLevelItem(1)->background(0).color(), QColor(255, 244, 170));

    // Unticking the first Abel child leaves one Abel and one Busch ticked. Removal drops those two
    // and leaves Abel, Busch, Abel, Carl.
    dups->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked); // the user keeps one after all
    window.trigger("cmdDupDel");
    QCOMPARE(w.fieldOf(folder, "FileAs"), (QStringList{"Abel", "Busch", "Abel", "Carl"}));
    const auto parent = w.ns()->GetFolderFromID(folder.entryId, folder.storeId);
    // Removed items are moved into a subfolder of the scanned folder rather than erased, so that
    // subfolder holds exactly the two removed items.
    QCOMPARE(parent->Folders()->Item(1)->Name(), duplicatesFolderName());
    QCOMPARE(parent->Folders()->Item(1)->Items()->Count(), 2);
    QVERIFY(window.findChild<QWidget *>("frmDups")->isHidden());
    auto *box = static_cast<ui::ScriptedMessageBox *>(services.box.get());
    QCOMPARE(box->prompts().last(), QString("2 Duplikate entfernt."));
}

// Load (the folder tree), scan and list, open an entry, remove, scan again:
// every step works on the one application the services opened at the load.
void TestDupsWindow::profileIsOpenedOnceForTheWholeRun()
{
    test::World w;
    for (const Criterion &c : scanType(ScanKind::Contacts).criteria)
        w.set(c.setting + (c.setting == "KontakteFileAs" ? "=1" : "=0"));
    const auto folder = w.addFolder("Kunden", "IPM.Contact");
    for (const char *name : {"Abel", "Busch", "Abel"})
        w.addItem(folder, 40, {{"FileAs", name}}, at(0));
    int displayed = 0;
    // Counts every display of an item; the hook is cleared again before the asserts, so it cannot
    // outlive this test.
    mailstore::Inspector::setDisplayHook([&displayed](const mailstore::ItemPtr &) { ++displayed; });
    // Baseline taken before the services exist, so the difference at the end counts only the opens
    // made by this run.
    const int before = mailstore::ProfileDb::openCount();

    AppServices services(w.env.paths(), std::make_unique<ui::ScriptedMessageBox>(),
                         std::make_unique<ui::RecordingHelpViewer>());
    frmHaupt window(services.messages, *services.help);
    app::wireActions(window, services);
    window.Form_Load();
    auto *tree = window.findChild<QTreeWidget *>("TvwOrdner");
    // Ticks and selects "Kunden" again on each call, because a run start may have changed the tree
    // state.
    const auto scanKunden = [&] {
        QTreeWidgetItem *node = nodeNamed(tree, "Kunden");
        node->setCheckState(0, Qt::Checked);
        tree->setCurrentItem(node);
        window.trigger("Dup");
    };
    scanKunden();
    auto *dups = window.findChild<QTreeWidget *>("tvwDups");
    QCOMPARE(describeList(dups), (QStringList{"Abel", "  Abel*"}));
    dups->setCurrentItem(dups->topLevelItem(0)->child(0));
    // Opens the selected duplicate, which raises the display count to 1.
    window.trigger("cmdDupView");
    window.trigger("cmdDupDel");
    // After the single copy is removed, the second scan finds nothing and reports "Keine Duplikate
    // gefunden.".
    scanKunden();
    mailstore::Inspector::setDisplayHook({});

    auto *box = static_cast<ui::ScriptedMessageBox *>(services.box.get());
    QCOMPARE(displayed, 1);
    QCOMPARE(box->prompts(), (QStringList{"1 Duplikate entfernt.", "Keine Duplikate gefunden."}));
    QCOMPARE(mailstore::ProfileDb::openCount() - before, 1);
}

void TestDupsWindow::listKeepsTheOrderNodesWereAdded()
{
    QTreeWidget *tree = new QTreeWidget;
    // The view does not delete the tree here; the unique_ptr frees it when the test ends.
    const std::unique_ptr<QTreeWidget> owner(tree);
    DupListControls controls;
    controls.tvwDups = tree;
    TreeDupsView view(StatusControls{}, controls);
    const QColor white(255, 255, 255);
    DupList list;
    // An empty parent key makes a root: K1 holds K3 and K5, and K2 holds K4. In tree order the
    // ticked nodes would read 1, 5, 4, so the expected {1, 4, 5} shows the view follows the order
    // of the list.
    list.nodes = {DupNode{"K1", "", "a", "Contact", true, white}, DupNode{"K3", "K1", "c", "Contact", false, white},
                  DupNode{"K2", "", "b", "Contact", false, white}, DupNode{"K4", "K2", "d", "Contact", true, white},
                  DupNode{"K5", "K1", "e", "Contact", true, white}};
    view.showNodes(list);
    QCOMPARE(view.tickedItems(), (std::vector<int>{1, 4, 5}));
    // child(1) of the first root is K5, so unticking it leaves {1, 4}.
    tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(view.tickedItems(), (std::vector<int>{1, 4}));
    // With no current item, the selected key is empty.
    QCOMPARE(view.selectedKey(), QString());
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QCOMPARE(view.selectedKey(), QString("K4"));
}

void TestDupsWindow::runStartEmptiesTheList_data()
{
    QTest::addColumn<bool>("starting");
    QTest::newRow("another run starts: the list goes") << true;
    QTest::newRow("a run ends: the list stays") << false;
}

void TestDupsWindow::runStartEmptiesTheList()
{
    QFETCH(bool, starting);
    test::TestEnv env;
    AppServices services(AppPaths{env.programFolder(), env.registryFile(), env.profileFile(), {}},
                         std::make_unique<ui::ScriptedMessageBox>(), std::make_unique<ui::RecordingHelpViewer>());
    frmHaupt window(services.messages, *services.help);
    window.show();
    const frmHauptUi &c = window.controls();
    // Without attaching the window's controls, BeginEndOperation would have no widgets to reset.
    services.busy.attach(BusyControls::of(c));
    auto *dups = new DuplicateActions(window, services);
    new QTreeWidgetItem(c.tvwDups, QStringList("Müller"));
    c.frmDups->show();
    // The buttons start disabled, so enabling them on a start can be seen, and on an end they stay
    // off.
    c.cmdDupDel->setEnabled(false);
    c.cmdDupView->setEnabled(false);
    // Each ID list holds an empty first entry. A start cuts both lists back to that one entry, and
    // an end keeps both entries.
    dups->state().DupEntryIDs = {QString(), "E1"};
    dups->state().DupStoreIDs = {QString(), "S1"};

    services.busy.BeginEndOperation(starting);
    QCOMPARE(c.frmDups->isHidden(), starting);
    QCOMPARE(c.tvwDups->topLevelItemCount(), starting ? 0 : 1);
    QCOMPARE(c.cmdDupDel->isEnabled(), starting);
    QCOMPARE(c.cmdDupView->isEnabled(), starting);
    QCOMPARE(dups->state().DupEntryIDs.size(), starting ? size_t(1) : size_t(2));
    QCOMPARE(dups->state().DupStoreIDs.size(), starting ? size_t(1) : size_t(2));
    // Both a start and an end set the status to "Bereit".
    QCOMPARE(c.lblStatus->text(), QString("Bereit"));
}

void TestDupsWindow::entryColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("date");
    const QString date = QStringLiteral("03.04.2022 15:50:50");
    // The rows set the parsing rules. The folder part is the last bracketed tail, and its final
    // comma marks where the date starts, so brackets inside a folder or a name stay where they
    // are. Text with no tail in the form "(folder, date)" is taken whole as the name.
    QTest::newRow("name, folder and date") << "Huber, Maria (Kontakte, " + date + ")" << "Huber, Maria" << "Kontakte"
                                           << date;
    QTest::newRow("folder with brackets: kept whole")
        << "Huber, Maria (Duplikate (erstellt von Kontorwerk), " + date + ")" << "Huber, Maria"
        << "Duplikate (erstellt von Kontorwerk)" << date;
    QTest::newRow("brackets in the name: only the last part is the folder's")
        << "Meier (Firma) Holzbau GmbH (Kontakte, " + date + ")" << "Meier (Firma) Holzbau GmbH" << "Kontakte" << date;
    QTest::newRow("comma in the folder: the date follows the last one")
        << "Abel (Kunden, alt, " + date + ")" << "Abel" << "Kunden, alt" << date;
    QTest::newRow("appointment: subject and start are the name")
        << "Zahnarzt, 05.04.2022 09:00:00 (Kalender, " + date + ")" << "Zahnarzt, 05.04.2022 09:00:00" << "Kalender"
        << date;
    QTest::newRow("no creation time") << "Abel (Kontakte, )" << "Abel" << "Kontakte" << "";
    QTest::newRow("no folder part: all name") << "Besprechung mit der Firma Holzbau"
                                              << "Besprechung mit der Firma Holzbau" << "" << "";
    QTest::newRow("bracket without a date: all name") << "Gruppe (intern)" << "Gruppe (intern)" << "" << "";
}

void TestDupsWindow::entryColumns()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, date);
    QCOMPARE(splitEntryText(text), (EntryColumns{name, folder, date}));
}

void TestDupsWindow::listShowsNameFolderAndDate_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

// A contact scan of the demo profile in the window as it opens on that
// screen: each entry shows at least the first 15 characters of its name,
// and its folder and date whole; the tooltip holds the whole entry. The
// folder names stay whole beside the list.
void TestDupsWindow::listShowsNameFolderAndDate()
{
    QFETCH(QSize, screen);
    test::TestEnv env;
    mailstore::fixture::createProfileFromFile(env.profileFile(), QStringLiteral(KW_DATA_DIR "/profiles/sample.json"));
    AppServices services(env.paths(KW_DATA_DIR), std::make_unique<ui::ScriptedMessageBox>(),
                         std::make_unique<ui::RecordingHelpViewer>());
    services.settings.InitDefaultSettings();
    frmHaupt window(services.messages, *services.help);
    QVERIFY(app::wireActions(window, services).rejected.isEmpty());
    window.Form_Load();
    window.show();
    // The default size for a screen placed at the origin. The window must keep this size after the
    // scan and after closing the list.
    const QSize opened = placement::defaultSize({QRect(QPoint(), screen)});
    window.resize(opened);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tree = window.findChild<QTreeWidget *>("TvwOrdner");
    QTreeWidgetItem *store = nodeNamed(tree, QString::fromUtf8("Persönliche Ordner"));
    QVERIFY(store);
    store->setExpanded(true);
    QTreeWidgetItem *contacts = nodeNamed(tree, "Kontakte");
    QVERIFY(contacts && contacts->parent() == store);
    contacts->setCheckState(0, Qt::Checked);
    tree->setCurrentItem(contacts);

    window.trigger("Dup");
    QTreeWidget *list = window.controls().tvwDups;
    QVERIFY(list->topLevelItemCount() > 0);
    QCOMPARE(window.size(), opened);
    // Laid out below the folders, its buttons whole.
    for (QPushButton *button :
         {window.controls().cmdDupDel, window.controls().cmdDupView, window.controls().cmdDupsClose})
        QTRY_VERIFY2(button->height() >= button->minimumSizeHint().height(), qPrintable(button->objectName()));
    const QFontMetrics metrics = list->fontMetrics();
    // Returns what is cut first: "name" if fewer than the first 15 characters of the name fit,
    // "column 1" or "column 2" if the folder or date does not fit whole, and empty if all of them
    // fit.
    const auto cutIn = [&](QTreeWidgetItem *entry) {
        const QString name = entry->text(0);
        if (test::textRoom(*list, entry, 0) < metrics.horizontalAdvance(name.left(15)))
            return QStringLiteral("name");
        for (int column : {1, 2}) {
            if (test::textRoom(*list, entry, column) < metrics.horizontalAdvance(entry->text(column)))
                return QStringLiteral("column %1").arg(column);
        }
        return QString();
    };
    // Every text contains the empty string, so this finds every entry at every level.
    const auto entries = list->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive);
    // Waits until layout settles on the first entry before checking all entries without a wait.
    QTRY_VERIFY2(cutIn(entries.first()).isEmpty(), qPrintable(cutIn(entries.first())));
    // A maximum of 0 means the list never needs horizontal scrolling.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    for (QTreeWidgetItem *entry : entries) {
        const QString whole = entry->toolTip(0);
        QVERIFY2(cutIn(entry).isEmpty(), qPrintable(cutIn(entry) + ": " + whole));
        // Joining the three columns must rebuild the tooltip exactly, which is the inverse of
        // splitEntryText.
        QCOMPARE(entry->text(0) + " (" + entry->text(1) + ", " + entry->text(2) + ")", whole);
        QCOMPARE(entry->text(1), QString("Kontakte"));
    }
    QVERIFY2(test::firstCutText(*tree, 0).isEmpty(), qPrintable(test::firstCutText(*tree, 0)));
    // The file name carries the screen size, for example "dups-800x600".
    QVERIFY(test::saveScreenshot(window, QStringLiteral("dups-%1x%2").arg(screen.width()).arg(screen.height())));

    // Closing the list gives the instruction text its place back.
    QTest::mouseClick(window.controls().cmdDupsClose, Qt::LeftButton);
    QVERIFY(window.controls().frmDups->isHidden());
    QVERIFY(window.controls().lblHilfe->isVisible());
    // Once the list is gone, the folder pane may take no more than half the splitter, which leaves
    // the rest to the help text.
    QTRY_VERIFY(window.controls().frmFolder->width() <= window.controls().mainSplitter->width() / 2);
    QVERIFY2(test::firstCutText(*tree, 0).isEmpty(), qPrintable(test::firstCutText(*tree, 0)));
    QCOMPARE(window.size(), opened);
    QVERIFY(test::saveScreenshot(window, QStringLiteral("closed-%1x%2").arg(screen.width()).arg(screen.height())));
}

// The test class is declared in this .cpp with Q_OBJECT, so the generated moc file has to be
// included here.
QTEST_MAIN(TestDupsWindow)
#include "tst_dupswindow.moc"
