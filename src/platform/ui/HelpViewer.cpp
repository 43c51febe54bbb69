#include "platform/ui/HelpViewer.h"

#include "platform/ui/WidgetBuild.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMargins>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kw::ui {
namespace {

// Catches F1 before any widget sees it, so every window gets help alike,
// including dialogs that know nothing about help.
class F1Filter : public QObject
{
public:
    explicit F1Filter(HelpViewer &help) : m_help(help) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        m_help.showHelpFor(static_cast<QWidget *>(watched));
        return true;
    }

private:
    HelpViewer &m_help;
};

// Hands the help window's size on whenever the window leaves the screen:
// closed, Escape, or gone with the dialog it belonged to.
class SizeWatch : public QObject
{
public:
    explicit SizeWatch(std::function<void(const QSize &)> hidden) : m_hidden(std::move(hidden)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType())
            m_hidden(static_cast<QWidget *>(watched)->size());
        return false;
    }

private:
    std::function<void(const QSize &)> m_hidden;
};

// What a window manager adds around a window: borders and the title bar.
constexpr QMargins kDecoration{8, 32, 8, 8};

// Where `length` starts along one axis inside [low, high].
int clampedStart(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high + 1 - length));
}

// Where the help window starts across the screen, and how wide it is.
struct Span
{
    int start;
    int width;
};

Span acrossScreen(int wanted, const QRect &explained, const QRect &screen, const QRect &controls)
{
    const int roomRight = std::max(0, screen.right() - explained.right());
    const int roomLeft = std::max(0, explained.left() - screen.left());
    if (roomRight >= wanted)
        return {explained.right() + 1, wanted};
    if (roomLeft >= wanted)
        return {explained.left() - wanted, wanted};
    const int least = std::min(kHelpMinimumWidth, wanted);
    const bool rightRoomier = roomRight >= roomLeft;
    if (std::max(roomRight, roomLeft) >= least)
        return rightRoomier ? Span{explained.right() + 1, roomRight} : Span{screen.left(), roomLeft};
    // Over the window: the half away from the controls the person works
    // with, so that they stay in view beside the help.
    const bool overRight = controls.isValid() ? controls.center().x() < explained.center().x() : rightRoomier;
    const int width = std::clamp(explained.width() / 2 + (overRight ? roomRight : roomLeft), least, wanted);
    return {overRight ? screen.right() + 1 - width : screen.left(), width};
}

// The explained window's focus widget on the screen, or none.
QRect focusArea(const QWidget *explained)
{
    const QWidget *focus = explained ? explained->focusWidget() : nullptr;
    if (!focus || !focus->isVisible())
        return {};
    return {focus->mapToGlobal(QPoint(0, 0)), focus->size()};
}

} // namespace

QRect helpPlacement(const QSize &size, const QRect &explained, const QRect &screen, const QRect &controls)
{
    const QSize fitted = size.boundedTo(screen.size());
    if (!explained.isValid()) {
        QRect centred(QPoint(), fitted);
        centred.moveCenter(screen.center());
        return centred;
    }
    const Span span = acrossScreen(fitted.width(), explained, screen, controls);
    const int y = clampedStart(explained.top(), fitted.height(), screen.top(), screen.bottom());
    return {span.start, y, span.width, fitted.height()};
}

const QString &HelpViewer::firstPage()
{
    static const QString page = QStringLiteral("index");
    return page;
}

HelpViewer::~HelpViewer()
{
    if (m_keyFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(m_keyFilter.get());
}

QString HelpViewer::pageFile(const QString &windowName) const
{
    const QDir folder(m_folder);
    // Only plain names: an objectName must not reach outside the help folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (plain.match(windowName).hasMatch()) {
        const QString own = folder.filePath(windowName + QStringLiteral(".html"));
        if (QFileInfo::exists(own))
            return own;
    }
    return folder.filePath(firstPage() + QStringLiteral(".html"));
}

void HelpViewer::showHelpFor(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : QApplication::activeWindow();
    if (!window) {
        showFile(pageFile(QString()), QString(), nullptr);
        return;
    }
    showFile(pageFile(window->objectName()), window->property(kHelpSectionProperty).toString(), window);
}

void HelpViewer::installF1Key()
{
    if (m_keyFilter || !QCoreApplication::instance())
        return;
    m_keyFilter = std::make_unique<F1Filter>(*this);
    QCoreApplication::instance()->installEventFilter(m_keyFilter.get());
}

HelpBrowser::HelpBrowser() : m_sizeWatch(std::make_unique<SizeWatch>([this](const QSize &size) { rememberSize(size); }))
{
}

HelpBrowser::~HelpBrowser()
{
    // The settings behind the memory may be gone by now.
    m_memory = {};
    delete m_window.data();
}

QWidget *HelpBrowser::window() const
{
    return m_window.data();
}

void HelpBrowser::closeWindow()
{
    if (m_window)
        m_window->close();
}

void HelpBrowser::showFile(const QString &file, const QString &section, const QWidget *explained)
{
    // A modal dialog blocks every window but its own: its help goes with it,
    // else it would sit behind the dialog, unusable until the dialog closes.
    // Help for a modeless window stands alone again.
    QWidget *owner = QApplication::activeModalWidget();
    if (m_window && m_window->parentWidget() != owner)
        m_window->setParent(owner, m_window->windowFlags());
    if (!m_window)
        createWindow(owner);
    m_browser->setSearchPaths({helpFolder()});
    QUrl page = QUrl::fromLocalFile(file);
    if (!section.isEmpty())
        page.setFragment(section);
    m_browser->setSource(page);
    // Open help stays where the user put it; help that opens comes up beside
    // the window it explains, not over it.
    if (!m_window->isVisible())
        place(explained);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void HelpBrowser::createWindow(QWidget *owner)
{
    m_window = build::named(new QWidget(owner, Qt::Window), "HelpViewer");
    m_window->setWindowTitle(QStringLiteral("Kontorwerk Hilfe"));
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_browser = build::child<QTextBrowser>(m_window, "txtHelp");
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDocumentMargin(14);
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
    QObject::connect(escape, &QShortcut::activated, m_window, &QWidget::close);
    const QSize kept = m_memory.load ? m_memory.load() : QSize();
    m_window->resize(kept.isEmpty() ? kDefaultSize : kept);
    m_placed = QSize();
    m_window->installEventFilter(m_sizeWatch.get());
}

void HelpBrowser::place(const QWidget *explained)
{
    const QScreen *screen = explained ? explained->screen() : m_window->screen();
    if (!screen)
        return;
    // A size the person gave the window since it was last placed is the one
    // it wants from now on; a size placing gave it is not.
    if (m_window->size() != m_placed)
        m_wanted = m_window->size();
    const bool shown = explained && explained->isVisible();
    const QRect frame = shown ? explained->frameGeometry() : QRect();
    const QRect controls = shown ? focusArea(explained) : QRect();
    const QRect outer = helpPlacement(m_wanted.grownBy(kDecoration), frame, screen->availableGeometry(), controls);
    m_window->setGeometry(outer.marginsRemoved(kDecoration));
    m_placed = m_window->size();
}

// A window narrowed to fit beside its window keeps wanting its own size.
void HelpBrowser::rememberSize(const QSize &size) const
{
    if (m_memory.save)
        m_memory.save(size == m_placed ? m_wanted : size);
}

} // namespace kw::ui
