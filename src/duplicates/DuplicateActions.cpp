/*
 * Connects the main window's duplicate commands to the duplicate runs. Each command builds a fresh
 * context over the shared services, the window's list view and the duplicate state held here, and
 * hands it to the matching run in the DupsDel namespace. The context holds references to members
 * of this object and is used only within the call that built it. When the busy state announces a
 * run start, the list is hidden and emptied and its identities are reset.
 */
#include "duplicates/DuplicateActions.h"

#include "duplicates/Removal.h"
#include "duplicates/Scan.h"
#include "shell/AppServices.h"
#include "shell/MailServices.h"
#include "shell/frmHaupt.h"

namespace kw::DupsDel {

DuplicateActions::DuplicateActions(frmHaupt &window, AppServices &services)
    : QObject(&window), m_services(services), m_view(window.controls(), window.controls())
{
    // The object is a child of the window, so this subscription lives as long as the window does.
    m_services.busy.onRunStarting(this, [this] { runStarting(); });
}

void DuplicateActions::runStarting()
{
    m_view.setListVisible(false);
    m_view.clearNodes();
    m_state.resetIds();
    m_view.setListButtonsEnabled(true);
}

DupsContext DuplicateActions::context()
{
    AppServices &s = m_services;
    RunFrame frame = mainWindowFrame(s, m_view);
    // A removal works on the list the scan showed. So while state.removing is set, a start only
    // marks the window busy rather than going through BeginEndOperation.
    frame.switchBusy = [&s, this](bool starting) {
        if (starting && m_state.removing)
            s.busy.SetBusy(true);
        else
            s.busy.BeginEndOperation(starting);
    };
    return DupsContext{
        frame,
        s.mailProfile,
        m_view,
        m_state,
        [&s] { CleanUpMAPI(s.messages, s.mailProfile); },
        [&s] { return s.folders.GetMarkedFolderClass(); },
        [&s](const mailstore::FolderPtr &parent, const QString &entryId) { s.folderTree.addFolder(parent, entryId); }};
}

void DuplicateActions::RemoveDuplicates()
{
    // Nothing starts while the window is already busy. The list buttons below rely on the removing
    // and scanning flags instead.
    if (m_services.busy.isBusy())
        return;
    DupsContext ctx = context();
    DupsDel::RemoveDuplicates(ctx);
}

void DuplicateActions::cmdDupDel_Click()
{
    DupsContext ctx = context();
    DupsDel::cmdDupDel_Click(ctx);
}

void DuplicateActions::cmdDupView_Click()
{
    DupsContext ctx = context();
    DupsDel::cmdDupView_Click(ctx);
}

void DuplicateActions::cmdDupsClose_Click()
{
    DupsContext ctx = context();
    DupsDel::cmdDupsClose_Click(ctx);
}

} // namespace kw::DupsDel
