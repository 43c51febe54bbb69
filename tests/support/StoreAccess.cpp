/*
 * Opens a profile's namespace on a connection of its own and builds WorkingSet values the way the
 * shell hands them out. The by-name overload looks the names up among the subfolders of the first
 * store (Item(1), 1-based) and passes the resulting list to the folder overload, which fills the
 * set.
 */
#include "support/StoreAccess.h"

#include "platform/mailstore/Application.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Items.h"
#include "platform/mailstore/NameSpace.h"

namespace kw::test {

mailstore::NameSpacePtr openNamespace(const QString &profilePath)
{
    return mailstore::Application::open(profilePath)->GetNamespace(QStringLiteral("MAPI"));
}

WorkingSet workingSetOf(const QList<mailstore::FolderPtr> &folders, int marked)
{
    WorkingSet set;
    // Slot 0 stays null so that the folders sit at 1-based positions, matching the 1-based marked
    // index; two folders give a Folders list of size 3 with FolderCount 2.
    set.Folders.append(nullptr);
    for (const mailstore::FolderPtr &folder : folders) {
        set.Folders.append(folder);
        set.ItemCount += folder->Items()->Count();
    }
    set.FolderCount = int(folders.size());
    set.MarkedIndex = marked;
    set.OK = true;
    return set;
}

WorkingSet workingSetOf(const mailstore::NameSpacePtr &ns, const QStringList &names, int marked)
{
    const mailstore::FoldersPtr store = ns->Folders()->Item(1)->Folders();
    QList<mailstore::FolderPtr> folders;
    for (const QString &name : names)
        folders.append(store->Item(name));
    return workingSetOf(folders, marked);
}

} // namespace kw::test
