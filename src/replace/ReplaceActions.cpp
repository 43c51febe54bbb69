/*
 * Opens the replace dialog from the main window's menu entry. The handler returns at once while
 * another run is busy. Otherwise it hands the modal dialog a context of the status-bar view, the
 * program folder and two lookups.
 */
#include "replace/ReplaceActions.h"

#include "platform/mailstore/NameSpace.h"
#include "replace/frmReplace.h"
#include "shell/AppServices.h"
#include "shell/MailProfile.h"
#include "shell/frmHaupt.h"

#include <QLabel>
#include <QProgressBar>

namespace kw::replace {

ReplaceActions::ReplaceActions(frmHaupt &window, AppServices &services)
    : QObject(&window)
    , m_services(services)
    , m_window(window)
    , m_view(window.controls().lblStatus, window.controls().ProgressBar1)
{
}

void ReplaceActions::mnuFindReplace_Click()
{
    AppServices &services = m_services;
    if (services.busy.isBusy())
        return;
    // The lambdas capture the services by reference, so the marked folder class and the namespace
    // are read when the dialog calls them, not now.
    ReplaceContext context{dialogFrame(services, m_view), services.paths.programFolder,
                           [&services] { return services.folders.GetMarkedFolderClass(); },
                           [&services] { return services.mailProfile.mapiNamespace(); }};
    frmReplace dialog(std::move(context), &m_window);
    dialog.exec();
}

} // namespace kw::replace
