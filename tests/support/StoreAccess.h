#pragma once

// The profile's namespace and working sets as the shell hands them out, for
// worlds that drive a run without a folder tree.

#include "platform/mailstore/Fwd.h"
#include "shell/FolderFunctions.h"

#include <QList>
#include <QStringList>

namespace kw::test {

// The "MAPI" namespace of the profile at `profilePath` on a connection of its
// own: it reads what the file holds now, not what a run keeps open.
mailstore::NameSpacePtr openNamespace(const QString &profilePath);

// These folders as GetActivatedFolders hands them out: Folders[1..] in this
// order, the one at `marked` (1-based) marked, ItemCount their items, OK yes.
WorkingSet workingSetOf(const QList<mailstore::FolderPtr> &folders, int marked = 1);
// The same for folders of the first store, by name.
WorkingSet workingSetOf(const mailstore::NameSpacePtr &ns, const QStringList &names, int marked = 1);

} // namespace kw::test
