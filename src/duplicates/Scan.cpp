/*
 * Runs a duplicate scan for one item kind over the folders the user activated. It reads each
 * item's compared values, compares them in groups, and passes the found pairs to ShowDuplicates
 * together with the marked folder's item type. RemoveDuplicates picks the kind from the class of
 * the marked folder. It keeps state.scanning set for the run, which makes the list commands ignore
 * clicks.
 */
#include "duplicates/Scan.h"

#include "duplicates/ShowDuplicates.h"
#include "platform/mailstore/Folder.h"
#include "shell/ErrorTrap.h"
#include "shell/GlobalFunctions.h"
#include "shell/MailProfile.h"

namespace kw::DupsDel {
namespace {

void scanBody(DupsContext &ctx, const ScanType &type)
{
    const ScanSettings settings = ScanSettings::read(type, ctx.settings);
    // A profile that cannot be opened ends the scan under its own place code.
    ctx.profile.mapiNamespace();
    const WorkingSet set = ctx.GetActivatedFolders(type.mode);
    if (!set.OK)
        return;

    const int total = int(set.ItemCount);
    ctx.view.setProgressMaximum(total);
    ScanData data;
    data.values.reset(total, int(settings.criteria.size()));
    // Item numbers run from 1 to total, so these vectors get one extra, unused slot 0: 3 items
    // give 4 entries.
    data.displays.assign(size_t(total) + 1, QString());
    ctx.state.DupEntryIDs.assign(size_t(total) + 1, QString());
    ctx.state.DupStoreIDs.assign(size_t(total) + 1, QString());

    readItems(ctx, type, settings, set, data);
    if (!data.readLog.isEmpty())
        ctx.messages.WriteErrorLog(data.readLog, type.logName);

    ctx.view.setProgress(0);
    DupsView &view = ctx.dupsView;
    const Phase2Hooks hooks{settingsKeepRule(ctx.settings), [&view](int i) {
                                view.setStatus(compareStatus(i));
                                view.setProgress(i);
                                view.yield();
                            }};
    const PairList pairs = compareGrouped(data.values, settings.folderInside, hooks);

    ctx.state.DupMarkedFolder = set.Folders.at(set.MarkedIndex);
    // mid(4) drops the first four characters of the class; the rest is passed on as the item type.
    const QString itemType = ctx.state.DupMarkedFolder->DefaultMessageClass().mid(4);
    ShowDuplicates(ctx, pairs, data.displays, data.values.remove, pairs.count, itemType);
    if (type.cleanUpAtEnd && ctx.CleanUpMAPI)
        ctx.CleanUpMAPI();
}

} // namespace

void runScan(DupsContext &ctx, const ScanType &type)
{
    const bool ran = trapErrors(ctx.messages, type.placeCode, QString(), [&] { scanBody(ctx, type); });
    // A scan ended by an error still gets the cleanup its kind asks for.
    if (!ran && type.cleanUpAtEnd && ctx.CleanUpMAPI)
        ctx.CleanUpMAPI();
}

// Each kind's table entry supplies its settings, log name and place code.
void RemoveDuplicateTasks(DupsContext &ctx) { runScan(ctx, scanType(ScanKind::Tasks)); }
void RemoveDuplicateEmails(DupsContext &ctx) { runScan(ctx, scanType(ScanKind::Emails)); }
void RemoveDuplicateContacts(DupsContext &ctx) { runScan(ctx, scanType(ScanKind::Contacts)); }
void RemoveDuplicateAppointments(DupsContext &ctx) { runScan(ctx, scanType(ScanKind::Appointments)); }
void RemoveDuplicateJournal(DupsContext &ctx) { runScan(ctx, scanType(ScanKind::Journal)); }
void RemoveDuplicateNotes(DupsContext &ctx) { runScan(ctx, scanType(ScanKind::Notes)); }

void RemoveDuplicates(DupsContext &ctx)
{
    guardedRun(
        ctx, place::RemoveDuplicates, QString(),
        [&] {
            // The list's buttons wait until a list is there and the run is over.
            ctx.dupsView.setListButtonsEnabled(false);
            ctx.state.scanning = true;
            // A marked folder whose class no scan kind starts from gets only a message.
            if (const ScanType *type = scanTypeForClass(ctx.GetMarkedFolderClass()))
                runScan(ctx, *type);
            else
                ctx.messages.ShowMessage(QStringLiteral("Kein gültiger Ordner gewählt."), ui::mb::Critical,
                                         titles::Hinweis);
        },
        [&](bool) { ctx.state.scanning = false; });
    // The buttons come back only when the list is showing, which after a scan means pairs were
    // found and listed.
    ctx.dupsView.setListButtonsEnabled(ctx.dupsView.listVisible());
}

} // namespace kw::DupsDel
