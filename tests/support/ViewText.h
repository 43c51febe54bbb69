#pragma once

// What a person sees of the texts of a tree view and of the window around it.

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

namespace kw::test {

// The pixels the text of `item` in `column` has where the tree draws it: its
// cell, less check box, picture and the style's margins, and less what lies
// outside the visible part of the tree (the cell may lie below the rows shown).
inline int textRoom(const QTreeWidget &tree, const QTreeWidgetItem *item, int column)
{
    const QHeaderView *header = tree.header();
    const QRect row = tree.visualItemRect(item);
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
    const int left = column == 0 ? row.left() : header->sectionViewportPosition(column); // after the indentation
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = QRect(left, row.top(), std::min(right, tree.viewport()->width()) - left, row.height());
    option.features = QStyleOptionViewItem::HasDisplay;
    if (item->data(column, Qt::CheckStateRole).isValid())
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    if (!item->icon(column).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int small = tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
        option.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(small, small);
    }
    option.text = item->text(column);
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    return tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree).width() - 2 * margin;
}

// The first text of `column` among the rows the tree shows (all their parents
// open) that does not show whole; empty when every one does.
inline QString firstCutText(const QTreeWidget &tree, int column)
{
    QList<const QTreeWidgetItem *> rows;
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
        rows.append(tree.topLevelItem(i));
    while (!rows.isEmpty()) {
        const QTreeWidgetItem *row = rows.takeLast();
        const QString text = row->text(column);
        if (textRoom(tree, row, column) < tree.fontMetrics().horizontalAdvance(text))
            return text;
        for (int i = row->isExpanded() ? row->childCount() - 1 : -1; i >= 0; --i)
            rows.append(row->child(i));
    }
    return QString();
}

// Set KW_SCREENSHOT_DIR to look at a window as a test leaves it: under an X
// server with a window manager the whole screen, frames and all, otherwise
// the window alone. Returns false when the picture could not be written.
inline bool saveScreenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("KW_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    QTest::qWait(300); // the window server shows the last paint
    const QPixmap picture =
        QGuiApplication::platformName() == QStringLiteral("xcb") ? window.screen()->grabWindow(0) : window.grab();
    return picture.save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

} // namespace kw::test
