/*
 * Removes the ticked entries of the duplicate list from the mail store. Depending on a setting, it
 * either moves them into a duplicates folder under the folder the scan marked, or deletes them.
 * Item numbers from the list index the entry and store ID vectors the scan filled, and each item
 * is fetched again through the profile's namespace. state.removing stays set for the whole run,
 * which makes the list commands ignore clicks and keeps the busy switch from emptying the list.
 * endRemoval clears the flag and hides the list at the end.
 */
#include "duplicates/Removal.h"

#include "platform/core/PlatformError.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/NameSpace.h"
#include "shell/ErrorTrap.h"
#include "shell/BusyState.h"
#include "shell/GlobalFunctions.h"
#include "shell/MailProfile.h"
#include "shell/RegistryFunctions.h"
#include "shell/SettingNames.h"

namespace kw::DupsDel {
namespace {

const QString kReady = BusyState::readyText();

struct RemovalRun
{
    DupsContext &ctx;
    mailstore::NameSpacePtr ns;
    std::vector<int> selection;

    mailstore::ItemPtr fetch(int itemNumber) const
    {
        const size_t n = size_t(itemNumber);
        // Item numbers are positions in the ID vectors, whose slot 0 the scan leaves empty. After
        // a scan of 3 items the vectors hold 4 entries, so number 4 throws here, and removeEach
        // counts that as a failure.
        if (itemNumber < 0 || n >= ctx.state.DupEntryIDs.size())
            throw PlatformError(errors::kSubscriptOutOfRange, QStringLiteral("Index außerhalb des gültigen Bereichs"));
        return ns->GetItemFromID(ctx.state.DupEntryIDs[n], ctx.state.DupStoreIDs[n]);
    }
};

mailstore::FolderPtr findOrAddDuplicatesFolder(DupsContext &ctx)
{
    const mailstore::FolderPtr parent = ctx.state.DupMarkedFolder;
    mailstore::FolderPtr target;
    try {
        // A failed lookup counts as not found, so the folder is then added.
        target = parent->Folders()->find(duplicatesFolderName());
    } catch (const PlatformError &) {
    }
    ctx.view.yield();
    if (target)
        return target;
    try {
        target = parent->Folders()->Add(duplicatesFolderName());
    } catch (const PlatformError &e) {
        ctx.messages.WriteErrorLog(e.description() + QStringLiteral(", ") + QString::number(e.number()),
                                   QStringLiteral("FolderAdd"));
        ctx.messages.ShowMessage(e.description(), ui::mb::Critical, titles::Fehler);
        // With no target the caller ends without moving anything and without a summary.
        return nullptr;
    }
    // The user sees the new folder at once, without losing the tree's ticks to a new fill.
    if (ctx.FolderAdded)
        ctx.FolderAdded(parent, target->EntryID());
    ctx.view.yield();
    return target;
}

// Runs the loop over the selection; `act` removes one fetched item. Returns
// the number of failures, each logged under `subName` at once.
template<typename Act>
int removeEach(RemovalRun &run, const QString &verb, const QString &subName, Act act)
{
    const int n = int(run.selection.size());
    int errors = 0;
    // k counts from 1 for the status and the progress bar. For selection {5, 2, 9} the status
    // shows Element 1 von 3 while item 5 is fetched.
    for (int k = 1; k <= n; ++k) {
        run.ctx.view.setStatus(QStringLiteral("Phase 3: %1 Element %2 von %3").arg(verb).arg(k).arg(n));
        run.ctx.view.setProgress(k);
        try {
            // A failed fetch leaves nothing to act on: no earlier item is touched instead.
            act(run.fetch(run.selection[size_t(k - 1)]));
        } catch (const PlatformError &e) {
            ++errors;
            run.ctx.messages.WriteErrorLog(
                QStringLiteral("Err. No.: %1, Err. Des.:").arg(e.number()) + e.description(), subName);
        }
        run.ctx.view.yield();
    }
    return errors;
}

void showSummary(DupsContext &ctx, int n, int errors)
{
    if (errors == 0) {
        ctx.messages.ShowMessage(QStringLiteral("%1 Duplikate entfernt.").arg(n), ui::mb::Information, titles::Fertig);
        return;
    }
    ctx.messages.ShowMessage(
        QStringLiteral("%1 Duplikate entfernt.\r\n%2 Elemente verursachen einen Fehler. Starten Sie einen weiteren "
                       "Durchlauf, um noch eventuell verbliebene Duplikate zu entfernen.")
            .arg(n - errors)
            .arg(errors),
        ui::mb::Exclamation, titles::Hinweis);
}

void removeSelection(RemovalRun &run, bool moveToFolder)
{
    DupsContext &ctx = run.ctx;
    // The maximum equals the selection size, which is the last value removeEach sets.
    ctx.view.setProgressMaximum(int(run.selection.size()));
    int errors = 0;
    if (moveToFolder) {
        const mailstore::FolderPtr target = findOrAddDuplicatesFolder(ctx);
        if (!target)
            return;
        // A moved note is gone from its folder: nothing is deleted after a move.
        errors = removeEach(run, QStringLiteral("Verschiebe"), QStringLiteral("DupsMove"),
                            [&target](const mailstore::ItemPtr &item) { item->Move(target); });
    } else {
        errors = removeEach(run, QStringLiteral("Lösche"), QStringLiteral("DupsDel"),
                            [](const mailstore::ItemPtr &item) { item->Delete(); });
    }
    showSummary(ctx, int(run.selection.size()), errors);
}

// The removal's end on every path, before busy goes off.
void endRemoval(DupsContext &ctx)
{
    ctx.view.setStatus(kReady);
    ctx.view.setProgress(0);
    ctx.dupsView.setListVisible(false);
    ctx.state.removing = false;
}

} // namespace

const QString &duplicatesFolderName()
{
    static const QString name = QStringLiteral("Duplikate (erstellt von Kontorwerk)");
    return name;
}

void DeleteDuplicates(DupsContext &ctx)
{
    // This is set before the busy switch below. Then switchBusy only marks the window busy, and
    // the list with its ticks survives until tickedItems reads it.
    ctx.state.removing = true;
    // The run is over before an error shows: the window is usable again under it.
    guardedRun(
        ctx, place::DeleteDuplicates, QString(),
        [&] {
            RemovalRun run{ctx, ctx.profile.mapiNamespace(), {}};
            // Moving is the default when the setting is absent.
            const bool moveToFolder = ctx.settings.GetSettingBool(setting::MoveToFolder, true);
            if (ctx.switchBusy)
                ctx.switchBusy(true);
            // endRemoval does not turn these on again; it hides the list instead.
            ctx.dupsView.setListButtonsEnabled(false);
            run.selection = ctx.dupsView.tickedItems();
            ctx.view.setProgress(0);
            // An empty selection removes nothing and shows no summary; endRemoval still runs.
            if (!run.selection.empty())
                removeSelection(run, moveToFolder);
        },
        [&](bool) { endRemoval(ctx); }, RunShape{.bodyTakesBusy = true, .releaseBeforeReport = true});
}

void cmdDupDel_Click(DupsContext &ctx)
{
    // A click during a scan or a removal is ignored.
    if (ctx.state.removing || ctx.state.scanning)
        return;
    DeleteDuplicates(ctx);
}

void cmdDupsClose_Click(DupsContext &ctx)
{
    if (ctx.state.removing || ctx.state.scanning)
        return;
    ctx.dupsView.setListVisible(false);
    ctx.dupsView.clearNodes();
    // Afterwards the ID vectors hold only the empty slot 0, so any later fetch of an item number
    // from 1 up throws out of range.
    ctx.state.resetIds();
    ctx.view.setStatus(kReady);
}

void cmdDupView_Click(DupsContext &ctx)
{
    const QString key = ctx.dupsView.selectedKey();
    if (key.isEmpty())
        return;
    trapErrors(ctx.messages, place::OpenDuplicate, QString(), [&] {
        const int n = itemNumberFromKey(key);
        const mailstore::NameSpacePtr ns = ctx.profile.mapiNamespace();
        ctx.view.yield();
        // The run is built only to reuse fetch with its range check; its selection stays empty.
        const RemovalRun run{ctx, ns, {}};
        const mailstore::InspectorPtr inspector = run.fetch(n)->GetInspector();
        ctx.view.yield();
        inspector->Display();
    });
}

} // namespace kw::DupsDel
