/*
 * Connects the main window's item-run menu entries to their runs. Each handler returns at once
 * while the busy flag is set. The item runs each get a fresh RunContext built on the window's
 * status label and progress bar, and the holiday dialog gets a dialog frame on the same view.
 */
#include "itemtools/ItemRunActions.h"

#include "itemtools/AttachmentSaveFunctions.h"
#include "itemtools/MClassChangeFunctions.h"
#include "itemtools/frmHoliday.h"
#include "itemtools/frmMClassChange.h"
#include "shell/AppServices.h"
#include "shell/BrowseForFolderFunctions.h"
#include "shell/MailProfile.h"
#include "shell/frmHaupt.h"

#include <QLabel>
#include <QProgressBar>

namespace kw::itemtools {

ItemRunActions::ItemRunActions(frmHaupt &window, AppServices &services)
    : QObject(&window)
    , m_window(window)
    , m_services(services)
    , m_view(window.controls().lblStatus, window.controls().ProgressBar1)
{
}

RunContext ItemRunActions::context()
{
    AppServices &s = m_services;
    QWidget *owner = &m_window;
    // The folder picker captures the services and the window. A RunContext must not outlive them,
    // and this object is a child of that window.
    return RunContext{mainWindowFrame(s, m_view), [&s, owner](const QString &title) {
                          return BrowseForFolder(*s.folderPicker, s.messages, title, owner);
                      }};
}

void ItemRunActions::mnuFormularWechsel_Click()
{
    if (m_services.busy.isBusy())
        return;
    frmMClassChange dialog(m_services.messages, m_services.paths.programFolder, *m_services.help, &m_window);
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunContext ctx = context();
    ChangeMessageClass(ctx, dialog.className());
}

void ItemRunActions::mnuAttSave_Click()
{
    if (m_services.busy.isBusy())
        return;
    RunContext ctx = context();
    SaveAttachments(ctx);
}

void ItemRunActions::mnuAttUndo_Click()
{
    if (m_services.busy.isBusy())
        return;
    RunContext ctx = context();
    ImportAttachments(ctx);
}

void ItemRunActions::mnuAttMove_Click()
{
    if (m_services.busy.isBusy())
        return;
    RunContext ctx = context();
    MoveAttachments(ctx);
}

void ItemRunActions::mnuHoliday_Click()
{
    if (m_services.busy.isBusy())
        return;
    AppServices &s = m_services;
    // The one place the holiday import reaches the mail store. The dialog
    // works on the calendars ticked in the main window (or the open shared
    // calendar), empty ones included.
    RunFrame frame = dialogFrame(s, m_view);
    // The folders come from the services' folder choice with its second argument true, instead of
    // the dialog frame's default.
    frame.GetActivatedFolders = [&s](const QString &mode) { return s.folders.GetActivatedFolders(mode, true); };
    // The services bundle the frame, the reference database and the profile's namespace, through
    // which folders are fetched anew.
    frmHoliday dialog({frame, s.referenceDatabase, s.mailProfile.mapiNamespace()}, &m_window);
    dialog.exec();
}

} // namespace kw::itemtools
