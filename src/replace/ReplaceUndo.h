#pragma once

#include "platform/mailstore/Fwd.h"
#include "replace/UndoRecord.h"

#include <functional>

namespace kw {
struct RunFrame;
}

namespace kw::replace {

struct UndoSummary
{
    int restored = 0; // entries written back and saved
    int failed = 0;   // entries whose item could not be fetched, written or saved
};

// Writes the recorded old texts back, the user-defined field first, each item
// fetched anew through the namespace `openNamespace` gives and saved once per
// run of consecutive entries.
// Fields get their stored texts back exactly, composite parts included, and
// the item its message class; an entry whose member does not read as the run
// found it afterwards counts as failed.
// An item that fails is counted, logged ("ReplaceUndo") and left in the
// record for another try; restored entries leave the record. Ends with the
// messages on what was restored and what was not. Runs like ReplaceInFolders
// on the frame, with the error handler's place code 60; the view yields
// after each item.
UndoSummary UndoReplace(RunFrame &frame, UndoRecord &record,
                        const std::function<mailstore::NameSpacePtr()> &openNamespace);

} // namespace kw::replace
