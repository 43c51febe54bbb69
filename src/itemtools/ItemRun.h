#pragma once

#include "platform/core/Text.h"
#include "shell/FailureLog.h"
#include "shell/RunFrame.h"

#include <QString>
#include <functional>

// What the message-class change and the attachment runs share: the frame
// they run on and the folder choice; single items that fail go to the
// shell's FailureLog.
namespace kw::itemtools {

// The frame of one run and the folder choice the attachment runs ask for.
struct RunContext : RunFrame
{
    // BrowseForFolder over the main window: the chosen path, "" when cancelled.
    std::function<QString(const QString &title)> BrowseForFolder;
};

} // namespace kw::itemtools
