/*
 * Builds every control of the main window into the frmHauptUi struct, giving each its object name
 * and its place, but no caption and no connection. setupUi() creates the menus and the tool bar
 * first, then the central area. That area is two nested splitters: the folder frame beside the
 * right column, and the hidden duplicate frame below both. It ends with the status line and a
 * timer. menuEntries() and buttons() hand these pointers to the window, so they are only
 * meaningful after setupUi() has run, when the pointers are no longer null.
 */
#include "shell/frmHauptUi.h"

#include "platform/ui/OutBar.h"
#include "platform/ui/ToolIcons.h"
#include "platform/ui/WidgetBuild.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kw {
namespace {

using ui::build::named;

// Adds an action with empty text and names it; the window's load fills in the caption later.
QAction *entry(QMenu *menu, const char *name)
{
    return named(menu->addAction(QString()), name);
}

// The menu is only created and named here; the caller puts it on the bar or into another menu.
QMenu *menu(QWidget *parent, const char *name)
{
    return named(new QMenu(parent), name);
}

// One column and no header, so each node shows just its text.
QTreeWidget *tree(QWidget *parent, const char *name)
{
    auto *view = named(new QTreeWidget(parent), name);
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    return view;
}

} // namespace

void frmHauptUi::setupUi(QMainWindow *window)
{
    named(window, "frmHaupt");
    // The menus and the tool bar must come first: the central layout below adds OutBar1, which is
    // still null until setupToolBar() has run.
    setupMenus(window);
    setupToolBar(window);

    // The folder frame and the text beside it share what the tool bar leaves,
    // split where the user drags; the duplicate list, while shown, lies below
    // both, across their whole width: its entries (name, folder, date) are
    // long. Nothing may shrink to nothing.
    auto *central = new QWidget(window);
    listSplitter = named(new QSplitter(Qt::Vertical, central), "listSplitter");
    listSplitter->setChildrenCollapsible(false);
    mainSplitter = named(new QSplitter(Qt::Horizontal, listSplitter), "mainSplitter");
    mainSplitter->setChildrenCollapsible(false);
    // Index 0 is the folder frame and index 1 the right column; the stretch factors below refer to
    // these indices.
    mainSplitter->addWidget(setupFolderFrame(mainSplitter));
    mainSplitter->addWidget(setupRightColumn(mainSplitter));
    // The folder frame keeps the width it was given (the window fits it to
    // the folder names); the text beside it takes or gives the rest.
    mainSplitter->setStretchFactor(0, 0);
    mainSplitter->setStretchFactor(1, 1);
    listSplitter->addWidget(mainSplitter);
    listSplitter->addWidget(setupDuplicateFrame(listSplitter));
    // When the window grows, the extra height is shared about 2 to 3: of 100 new pixels, roughly
    // 40 go to the upper pair and 60 to the duplicate list.
    listSplitter->setStretchFactor(0, 2);
    listSplitter->setStretchFactor(1, 3);

    auto *columns = new QHBoxLayout(central);
    // The tool bar keeps its own width at the left, while the splitter (stretch 1) takes all the
    // remaining width.
    columns->addWidget(OutBar1);
    columns->addWidget(listSplitter, 1);
    window->setCentralWidget(central);

    setupStatusBar(window);
    // Owned by the window and only configured here: it ticks once a second after someone starts
    // it.
    Timer1 = named(new QTimer(window), "Timer1");
    Timer1->setInterval(1000);
}

QList<QAction *> frmHauptUi::menuEntries() const
{
    // Menus are walked in bar order, and mnuAnlagen right after mnuAktion. The mnuAnlagen action
    // inside mnuAktion is skipped by the menu() check, so its two entries appear once, after
    // mnuUndo.
    QList<QAction *> entries;
    for (const QMenu *menu : {mnuDatei, mnuAktion, mnuAnlagen, mnuExtras, mnuHilfeRoot}) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && !action->menu())
                entries.append(action);
        }
    }
    return entries;
}

QList<QPushButton *> frmHauptUi::buttons() const
{
    // Folder frame buttons first, then the duplicate list's, then the shared-folder frame's close
    // button.
    return {cmdAktualisieren, cmdAlleRueck, cmdZweigMark, cmdDupDel, cmdDupView, cmdDupsClose, cmdCloseShared};
}

void frmHauptUi::setupMenus(QMainWindow *window)
{
    // menuBar() creates the window's bar if it has none yet.
    QMenuBar *bar = window->menuBar();
    mnuDatei = menu(window, "mnuDatei");
    mnuSharedOpen = entry(mnuDatei, "mnuSharedOpen");
    mnuDatei->addSeparator();
    mnuBeenden = entry(mnuDatei, "mnuBeenden");
    bar->addMenu(mnuDatei);

    mnuAktion = menu(window, "mnuAktion");
    mnuKontaktDupLoeschen = entry(mnuAktion, "mnuKontaktDupLoeschen");
    mnuFindReplace = entry(mnuAktion, "mnuFindReplace");
    mnuFormularWechsel = entry(mnuAktion, "mnuFormularWechsel");
    mnuHoliday = entry(mnuAktion, "mnuHoliday");
    mnuAttSave = entry(mnuAktion, "mnuAttSave");
    mnuTelNorm = entry(mnuAktion, "mnuTelNorm");
    mnuNameCorrection = entry(mnuAktion, "mnuNameCorrection");
    mnuAktion->addSeparator();
    mnuUndo = entry(mnuAktion, "mnuUndo");
    // Becomes the submenu of mnuAktion, added after mnuUndo, so it is the last item in that menu.
    mnuAnlagen = menu(mnuAktion, "mnuAnlagen");
    mnuAttUndo = entry(mnuAnlagen, "mnuAttUndo");
    mnuAttMove = entry(mnuAnlagen, "mnuAttMove");
    mnuAktion->addMenu(mnuAnlagen);
    bar->addMenu(mnuAktion);

    mnuExtras = menu(window, "mnuExtras");
    mnuNameCheck = entry(mnuExtras, "mnuNameCheck");
    mnuTelTest = entry(mnuExtras, "mnuTelTest");
    mnuExtras->addSeparator();
    mnuQuickOption = entry(mnuExtras, "mnuQuickOption");
    mnuOptionen = entry(mnuExtras, "mnuOptionen");
    bar->addMenu(mnuExtras);

    mnuHilfeRoot = menu(window, "mnuHilfeRoot");
    mnuHilfe = entry(mnuHilfeRoot, "mnuHilfe");
    mnuHilfeRoot->addSeparator();
    mnuInfo = entry(mnuHilfeRoot, "mnuInfo");
    bar->addMenu(mnuHilfeRoot);
}

void frmHauptUi::setupToolBar(QMainWindow *window)
{
    // Created with the window as parent; the central layout in setupUi() places it at the left of
    // the splitters.
    OutBar1 = named(new ui::OutBar(window), "OutBar1");
    // One width for every group: as wide as the longest caption or header.
    OutBar1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    struct ItemSetup { const char *group; const char *key; const char *toolTip; const char *icon; };
    // Captions come with the window's load; only Hol, Nam and Tel carry tooltips.
    static const ItemSetup items[] = {
        {"AktGrp", "Dup", "", "duplicates"},
        {"AktGrp", "Suc", "", "search"},
        {"AktGrp", "Att", "", "attachments"},
        {"AktGrp", "Hol", "Schulferien hinzufügen", "holidays"},
        {"AktGrp", "For", "", "form"},
        {"KonGrp", "Nam", "Namen korrigieren", "names"},
        {"KonGrp", "Tel", "Telefonnummern vereinheitlichen", "telephone"},
        {"ExtGrp", "Opt", "", "options"},
        {"ExtGrp", "Hil", "", "help"},
    };
    // A group is created the first time its name appears (groupIndex() is negative until then), so
    // groups come in the order AktGrp, KonGrp, ExtGrp, holding 5, 2 and 2 items.
    for (const ItemSetup &s : items) {
        const QString group = QString::fromUtf8(s.group);
        int g = OutBar1->groupIndex(group);
        if (g < 0)
            g = OutBar1->addGroup(group, QString());
        // Key, empty caption, tooltip (an empty string where the table has none) and the icon
        // looked up by its name.
        OutBar1->addItem(g, {QString::fromUtf8(s.key), QString(), QString::fromUtf8(s.toolTip),
                             ui::toolIcon(QString::fromUtf8(s.icon))});
    }
}

QGroupBox *frmHauptUi::setupFolderFrame(QWidget *parent)
{
    frmFolder = named(new QGroupBox(parent), "frmFolder");
    TvwOrdner = tree(frmFolder, "TvwOrdner");
    // Folder names show whole: the column follows the widest open name and
    // the tree scrolls sideways where the frame is narrower.
    TvwOrdner->header()->setStretchLastSection(false);
    // With the last section not stretched, ResizeToContents lets the column grow wider than the
    // view instead of eliding names.
    TvwOrdner->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    cmdAktualisieren = named(new QPushButton(frmFolder), "cmdAktualisieren");
    // The member drops the umlaut but the object name keeps it, so lookups by name must use
    // "cmdAlleRück".
    cmdAlleRueck = named(new QPushButton(frmFolder), "cmdAlleRück");
    cmdZweigMark = named(new QPushButton(frmFolder), "cmdZweigMark");
    // One below the other, so that the frame leaves the text beside it room;
    // in a row where the frame is wide enough (the window arranges them).
    folderButtons = new QBoxLayout(QBoxLayout::TopToBottom);
    for (QPushButton *button : {cmdAktualisieren, cmdAlleRueck, cmdZweigMark})
        folderButtons->addWidget(button);
    auto *layout = new QVBoxLayout(frmFolder);
    layout->addWidget(TvwOrdner, 1);
    // The button layout is kept in folderButtons as a QBoxLayout so its direction can be switched
    // later; here it sits under the tree, which takes all the spare height.
    layout->addLayout(folderButtons);
    return frmFolder;
}

QGroupBox *frmHauptUi::setupDuplicateFrame(QWidget *parent)
{
    frmDups = named(new QGroupBox(parent), "frmDups");
    tvwDups = tree(frmDups, "tvwDups");
    cmdDupDel = named(new QPushButton(frmDups), "cmdDupDel");
    cmdDupView = named(new QPushButton(frmDups), "cmdDupView");
    cmdDupsClose = named(new QPushButton(frmDups), "cmdDupsClose");
    // In a row under the list, which spans the window's width.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cmdDupDel, cmdDupView, cmdDupsClose})
        buttons->addWidget(button);
    // The trailing stretch keeps the three buttons at their natural width on the left instead of
    // spreading them across the row.
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(frmDups);
    layout->addWidget(tvwDups, 1);
    layout->addLayout(buttons);
    // Starts hidden, so the lower pane of listSplitter takes no room until a tool shows the list.
    frmDups->hide();
    return frmDups;
}

QWidget *frmHauptUi::setupRightColumn(QWidget *parent)
{
    rightColumn = new QWidget(parent);
    lblHilfe = named(new QLabel(rightColumn), "lblHilfe");
    // Wrapped text at the top left, so a long instruction grows downwards within the column's
    // width.
    lblHilfe->setWordWrap(true);
    lblHilfe->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *layout = new QVBoxLayout(rightColumn);
    // No margins, so the column's contents line up with the splitter handle and the folder frame.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(setupSharedFolderFrame(rightColumn));
    layout->addWidget(lblHilfe);
    // The stretch pushes the shared-folder frame and the text to the top of the column.
    layout->addStretch(1);
    return rightColumn;
}

QGroupBox *frmHauptUi::setupSharedFolderFrame(QWidget *parent)
{
    frmSharedFolder = named(new QGroupBox(parent), "frmSharedFolder");
    // The check box in the frame's caption starts ticked; the whole frame stays hidden until a
    // folder is opened.
    frmSharedFolder->setCheckable(true);
    frmSharedFolder->setChecked(true);
    lblName = named(new QLabel(frmSharedFolder), "lblName");
    lblTyp = named(new QLabel(frmSharedFolder), "lblTyp");
    cmdCloseShared = named(new QPushButton(frmSharedFolder), "cmdCloseShared");
    auto *layout = new QVBoxLayout(frmSharedFolder);
    layout->addWidget(lblName);
    layout->addWidget(lblTyp);
    layout->addWidget(cmdCloseShared, 0, Qt::AlignRight);
    frmSharedFolder->hide();
    return frmSharedFolder;
}

void frmHauptUi::setupStatusBar(QMainWindow *window)
{
    QStatusBar *status = window->statusBar();
    lblStatus = named(new QLabel(status), "lblStatus");
    ProgressBar1 = named(new QProgressBar(status), "ProgressBar1");
    // A range of 0 to 100 means tools report percent: a value of 50 fills half the bar.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumWidth(260);
    // The label stretches over the free width, while the progress bar stays at the right, no wider
    // than 260 pixels.
    status->addWidget(lblStatus, 1);
    status->addPermanentWidget(ProgressBar1);
}

} // namespace kw
