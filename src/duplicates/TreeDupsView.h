#pragma once

#include "duplicates/DupsContext.h"
#include "shell/frmHauptUi.h"

#include <QIcon>
#include <QPointer>

class QTreeWidget;
class QWidget;

namespace kw::DupsDel {

// An entry of the list, "name (folder, date)", in the three columns that
// show it. The name (or subject) column takes the width the others leave,
// so folder and date, which tell a group's members apart, always show whole.
struct EntryColumns
{
    QString name;
    QString folder;
    QString date;
    bool operator==(const EntryColumns &) const = default;
};

// Reads the folder and date from the entry's end: the bracket that closes
// it and the last comma inside, so a folder named "Duplikate (erstellt von
// Kontorwerk)" stays whole. An entry without that ending is all name.
EntryColumns splitEntryText(const QString &text);

// The duplicate list of the main window, and its status line while a
// duplicate run works. The one owner of the list's controls: nothing else
// shows, hides or empties them. A part left null (a test's bare list) is
// skipped.
class TreeDupsView : public DupsView
{
public:
    TreeDupsView(const StatusControls &status, const DupListControls &list);

    void setStatus(const QString &text) override;
    void setProgressMaximum(int maximum) override;
    void setProgress(int value) override;
    void yield() override;
    void showNodes(const DupList &list) override;
    void clearNodes() override;
    void setListVisible(bool visible) override;
    bool listVisible() const override;
    void setListButtonsEnabled(bool enabled) override;
    std::vector<int> tickedItems() const override;
    QString selectedKey() const override;

    // The picture for an item type ("Contact", "Task", ...), one per type.
    static QIcon imageFor(const QString &itemType);

private:
    StatusBarView m_statusBar;
    QPointer<QWidget> m_frame;
    QPointer<QTreeWidget> m_tree;
    QPointer<QWidget> m_delete;
    QPointer<QWidget> m_view;
};

} // namespace kw::DupsDel
