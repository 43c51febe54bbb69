#include "shell/MainWindowLayout.h"

#include "shell/frmHauptUi.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace kw {

MainWindowLayout::MainWindowLayout(QWidget *window, const frmHauptUi &ui) : QObject(window), m_ui(ui), m_window(window)
{
    // One fit for everything that happened since the event loop last ran:
    // the fill adds a whole folder level between two yields.
    m_folderFit.setSingleShot(true);
    m_folderFit.setInterval(0);
    connect(&m_folderFit, &QTimer::timeout, this, &MainWindowLayout::fitFolderFrame);

    QTreeWidget *tree = m_ui.TvwOrdner;
    const auto fit = [this] { m_folderFit.start(); };
    connect(tree->model(), &QAbstractItemModel::rowsInserted, this, fit);
    connect(tree, &QTreeWidget::itemExpanded, this, fit);
    connect(tree, &QTreeWidget::itemCollapsed, this, fit);
    // Only a drag of the handle moves the splitter this way, never setSizes().
    connect(m_ui.mainSplitter, &QSplitter::splitterMoved, this, [this] { m_folderWidthChosen = true; });

    window->installEventFilter(this);
    m_ui.frmFolder->installEventFilter(this);
    m_ui.frmDups->installEventFilter(this);
    m_ui.frmSharedFolder->installEventFilter(this);
}

void MainWindowLayout::reserveListRoom()
{
    QSplitter *both = m_ui.listSplitter;
    const QSize list = m_ui.frmDups->minimumSizeHint();
    const QSize above = m_ui.mainSplitter->minimumSizeHint();
    both->setMinimumSize(std::max(above.width(), list.width()), above.height() + both->handleWidth() + list.height());
}

bool MainWindowLayout::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::Show || type == QEvent::Resize))
        m_folderFit.start();
    else if (watched == m_ui.frmFolder && type == QEvent::Resize)
        arrangeFolderButtons();
    else if ((watched == m_ui.frmDups || watched == m_ui.frmSharedFolder)
             && (type == QEvent::ShowToParent || type == QEvent::HideToParent))
        showListOrText();
    return QObject::eventFilter(watched, event);
}

void MainWindowLayout::showListOrText()
{
    const bool listShown = !m_ui.frmDups->isHidden();
    m_ui.lblHilfe->setVisible(!listShown);
    m_ui.rightColumn->setVisible(!listShown || !m_ui.frmSharedFolder->isHidden());
    arrangeFolderButtons();
    m_folderFit.start();
}

// Side by side they leave the tree more rows, where the list below has taken
// the text's place and the frame spans the window; beside the text they stand
// one below the other, so the frame stays narrow.
void MainWindowLayout::arrangeFolderButtons()
{
    QBoxLayout *buttons = m_ui.folderButtons;
    int row = buttons->spacing() * (buttons->count() - 1);
    for (int i = 0; i < buttons->count(); ++i)
        row += buttons->itemAt(i)->widget()->sizeHint().width();
    const bool spans = m_ui.rightColumn->isHidden();
    buttons->setDirection(spans && row <= buttons->geometry().width() ? QBoxLayout::LeftToRight
                                                                      : QBoxLayout::TopToBottom);
}

// The names the tree shows are measured as its column measures them (the
// rows shown, with their indentation, check box and picture).
void MainWindowLayout::fitFolderFrame()
{
    QSplitter *splitter = m_ui.mainSplitter;
    if (m_folderWidthChosen || !m_window->isVisible() || m_ui.rightColumn->isHidden())
        return;
    const QTreeWidget *tree = m_ui.TvwOrdner;
    const QAbstractItemView *view = tree; // QTreeView keeps its override protected
    const int names = std::max(0, view->sizeHintForColumn(0));
    // Around the names: the frame's margins and the tree's border, and room
    // for a vertical scroll bar, whether it shows yet or not.
    const QScrollBar *bar = tree->verticalScrollBar();
    const int barRoom = bar->isVisible() ? 0 : tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    const int around = m_ui.frmFolder->width() - tree->viewport()->width() + barRoom;

    const QList<int> sizes = splitter->sizes();
    const int room = sizes.value(0) + sizes.value(1);
    const int width = std::min(names + around, int(room * kFolderShare));
    if (width != sizes.value(0))
        splitter->setSizes({width, room - width});
}

} // namespace kw
