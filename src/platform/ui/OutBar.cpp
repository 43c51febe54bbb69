/*
 * Implements a vertical bar of groups on a QToolBox, where each group's page is a column of icon
 * buttons. Callers add groups and then items by group index and find them again by key: a group's
 * key is kept in m_groups and as its page's objectName, and an item's key is a dynamic property on
 * its button. Left, right and middle clicks all reach emitClick, which signals ItemClick with the
 * group, the item's index and a mouse value. The width hints take the widest page or header, so
 * the bar keeps one width whichever page is open.
 */
#include "platform/ui/OutBar.h"

#include "platform/ui/WidgetBuild.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kw::ui {
namespace {

// Edge length in pixels of every item's square icon.
constexpr int kIconSize = 32;
// Dynamic property on each item button that holds its key; itemIndex and itemKey read it back.
const char *const kItemKeyProperty = "kwItemKey";

// A push button that also reports clicks of the right and middle button;
// QAbstractButton itself reacts to the left button only.
class ItemButton : public QToolButton
{
public:
    // Called with mouse::Right or mouse::Middle; left clicks come through the clicked signal
    // instead.
    std::function<void(int)> onOtherClick;

    using QToolButton::QToolButton;

protected:
    // For a right or middle press, the button is remembered and the event accepted, so it does not
    // travel on to the parent page.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            return QToolButton::mousePressEvent(event);
        m_pressed = event->button();
        event->accept();
    }

    // A right or middle click counts only when the release uses the pressed button and happens
    // inside the button. For example, right press, drag off, release reports nothing. m_pressed is
    // reset first, so a later stray release cannot count.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            return QToolButton::mouseReleaseEvent(event);
        const bool same = event->button() == m_pressed;
        m_pressed = Qt::NoButton;
        event->accept();
        if (same && rect().contains(event->position().toPoint()) && onOtherClick)
            onOtherClick(toMouseValue(event->button()));
    }

private:
    // Any button other than right or middle maps to 0.
    static int toMouseValue(Qt::MouseButton button)
    {
        switch (button) {
        case Qt::RightButton:
            return mouse::Right;
        case Qt::MiddleButton:
            return mouse::Middle;
        default:
            return 0;
        }
    }

    Qt::MouseButton m_pressed = Qt::NoButton;
};

} // namespace

OutBar::OutBar(QWidget *parent) : QToolBox(parent)
{
}

// The stretch goes in before any button, so addItem can insert buttons above it and they stay
// packed at the top. Returns the new group's index; with duplicate keys, groupIndex finds only the
// first.
int OutBar::addGroup(const QString &key, const QString &caption)
{
    auto *page = build::named(new QWidget(this), key);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(10);
    layout->addStretch(1);
    QToolBox::addItem(page, caption);
    m_groups.append({key, page, {}});
    updateGeometry();
    return m_groups.size() - 1;
}

// group must be a valid index from addGroup; this is checked only by Q_ASSERT.
int OutBar::addItem(int group, const Item &item)
{
    Q_ASSERT(group >= 0 && group < m_groups.size());
    Group &g = m_groups[group];
    auto *button = new ItemButton(g.page);
    button->setProperty(kItemKeyProperty, item.key);
    button->setIcon(item.icon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolTip(item.toolTip);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyCaption(button, item.caption);
    // Both click paths end in emitClick, which looks up the button's group and index at the moment
    // of the click.
    button->onOtherClick = [this, button](int mouseButton) { emitClick(button, mouseButton); };
    connect(button, &QToolButton::clicked, this, [this, button] { emitClick(button, mouse::Left); });

    // The cast relies on addGroup giving every page a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(g.page->layout());
    // count() - 1 is the stretch's position: with two buttons count() is 3, so the new button goes
    // to position 2, just before the stretch.
    layout->insertWidget(layout->count() - 1, button); // keep the stretch last
    g.items.append(button);
    updateGeometry();
    return g.items.size() - 1;
}

// An out-of-range group counts as empty, so loops over its items run zero times.
int OutBar::itemCount(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups[group].items.size() : 0;
}

int OutBar::groupIndex(const QString &groupKey) const
{
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].key == groupKey)
            return i;
    }
    return -1;
}

// Searches by linear scan and returns the first match. For an invalid group itemCount is 0, so the
// result is -1.
int OutBar::itemIndex(int group, const QString &itemKey) const
{
    for (int i = 0; i < itemCount(group); ++i) {
        if (m_groups[group].items[i]->property(kItemKeyProperty).toString() == itemKey)
            return i;
    }
    return -1;
}

QString OutBar::groupKey(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups[group].key : QString();
}

QString OutBar::itemKey(int group, int index) const
{
    const QToolButton *button = itemButton(group, index);
    return button ? button->property(kItemKeyProperty).toString() : QString();
}

// The group index is checked through itemCount, which returns 0 for a bad group, so any index
// fails the test.
QToolButton *OutBar::itemButton(int group, int index) const
{
    if (index < 0 || index >= itemCount(group))
        return nullptr;
    return m_groups[group].items[index];
}

bool OutBar::setGroupCaption(const QString &groupKey, const QString &caption)
{
    const int group = groupIndex(groupKey);
    if (group < 0)
        return false;
    // The header is found by the page's current position in the tool box, not by the stored group
    // index.
    setItemText(indexOf(m_groups[group].page), caption);
    updateGeometry();
    return true;
}

bool OutBar::setItemCaption(const QString &groupKey, const QString &itemKey, const QString &caption)
{
    const int group = groupIndex(groupKey);
    // An unknown group gives -1, so itemCount is 0, itemIndex is -1 and the button is null; an
    // unknown item ends the same way.
    QToolButton *button = itemButton(group, itemIndex(group, itemKey));
    if (!button)
        return false;
    applyCaption(button, caption);
    updateGeometry();
    return true;
}

QList<QAbstractButton *> OutBar::groupHeaders() const
{
    // The tool box's own buttons are its only direct button children; the
    // items sit on the pages. Both are made in group order.
    return findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
}

QSize OutBar::sizeHint() const
{
    // The width is shared by all pages; only the height comes from QToolBox.
    return {commonWidth(), QToolBox::sizeHint().height()};
}

QSize OutBar::minimumSizeHint() const
{
    return {commonWidth(), QToolBox::minimumSizeHint().height()};
}

// The tool box alone would be as wide as its open page, so the bar narrowed
// to the two short captions of "Extras" and cut the group headers.
int OutBar::commonWidth() const
{
    // Example: a widest page hint of 120, a widest header of 150 and a frame of 1 give 150 + 2 =
    // 152.
    int width = 0;
    for (const Group &g : m_groups)
        width = std::max(width, g.page->sizeHint().width());
    for (const QAbstractButton *header : groupHeaders())
        width = std::max(width, header->sizeHint().width());
    return width + 2 * frameWidth();
}

void OutBar::changeEvent(QEvent *event)
{
    // Font and style changes alter the buttons' size hints, so the layout is asked to fetch the
    // width again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QToolBox::changeEvent(event);
}

void OutBar::applyCaption(QToolButton *button, const QString &caption)
{
    button->setText(caption);
    // An empty caption shows the icon alone; otherwise the text sits under the icon.
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

// Searches every group for the button; the first group that holds it supplies the indices. A
// button found in no group emits nothing.
void OutBar::emitClick(QToolButton *button, int mouseButton)
{
    for (int g = 0; g < m_groups.size(); ++g) {
        const int index = m_groups[g].items.indexOf(button);
        if (index >= 0) {
            Q_EMIT ItemClick(g, index, mouseButton);
            return;
        }
    }
}

} // namespace kw::ui
