/*
 * Builds the RunFrame for runs started from the main window, with busy switch and folder lookup
 * taken from AppServices, and the same frame without a busy switch for runs inside a dialog.
 */
#include "shell/RunFrame.h"

#include "shell/AppServices.h"

namespace kw {

RunFrame mainWindowFrame(AppServices &services, RunView &view)
{
    AppServices &s = services;
    // Both lambdas keep a reference to services, so the frame must not outlive it.
    return RunFrame{s.settings, s.messages, view, [&s](bool starting) { s.busy.BeginEndOperation(starting); },
                    [&s](const QString &mode) { return s.folders.GetActivatedFolders(mode); }};
}

RunFrame dialogFrame(AppServices &services, RunView &view)
{
    RunFrame frame = mainWindowFrame(services, view);
    // An empty std::function makes guardedRun skip both busy calls.
    frame.switchBusy = {};
    return frame;
}

} // namespace kw
