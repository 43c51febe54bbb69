/*
 * Walks the attachments of every mail and post item in the ticked folders and hands each one to a
 * step that a run supplies. runAttachmentWalk sets the progress maximum and the status, calls the
 * frame's optional start, the walk and finish, then reports the failures. walkFolder fetches items
 * by index and wraps each in a MailItemCursor, and walkItem calls the step once per attachment. A
 * failure on one item or one attachment is added to the run's failures, and the walk goes on with
 * the next.
 */
#include "itemtools/AttachmentWalk.h"

#include "platform/core/PlatformError.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/ItemSchema.h"
#include "platform/mailstore/Items.h"
#include "shell/ErrorTrap.h"

namespace kw::itemtools {
namespace {

mapi::SafeItemPtr wrap(const mailstore::ItemPtr &item)
{
    mapi::SafeItemPtr safe = mapi::CreateSafeItem(mapi::progid::SafeMailItem);
    safe->setItem(item);
    return safe;
}

QString describeIndex(const mailstore::Folder &folder, int index)
{
    return QStringLiteral("Ordner \"%1\", Element %2").arg(folder.Name()).arg(index);
}

QString attachmentName(MailItemCursor &item, int index)
{
    try {
        return item.attachments()->Item(index)->FileName();
    } catch (const PlatformError &) {
        return {};
    }
}

void walkItem(AttachmentRun &run, MailItemCursor &item, const AttachmentStep &step)
{
    const int count = item.attachments()->Count();
    // Counting down from the last attachment means a step that deletes attachment i and appends a
    // link leaves the lower indices still to be visited in place, and it never revisits the new
    // link. The loop stops once a reload after a failure has left the item unusable.
    for (int i = count; i >= 1 && item.usable(); --i) {
        // The name is read before the step, which may delete the attachment. It is empty when it
        // cannot be read, so the failure entry still names the index.
        const QString name = attachmentName(item, i);
        try {
            step(run, item, i);
        } catch (const PlatformError &e) {
            run.failures.add(item.describe() + QStringLiteral(", Anlage %1 \"%2\"").arg(i).arg(name), e);
        }
    }
}

void walkFolder(AttachmentRun &run, const mailstore::FolderPtr &folder, const AttachmentStep &step)
{
    const mailstore::ItemsPtr items = folder->Items();
    const int count = items->Count();
    for (int j = 1; j <= count; ++j) {
        // The counter moves for every item the folder lists, skipped ones too.
        run.ctx.view.setProgress(++run.itemNumber);
        try {
            const mailstore::ItemPtr fetched = items->Item(j);
            // Only mail and post items go on to the step.
            if (fetched->Class() != mailstore::itemclass::Mail && fetched->Class() != mailstore::itemclass::Post)
                continue;
            MailItemCursor item(folder, items, j, fetched);
            // Gives the view its turn once per mail item.
            run.ctx.view.yield();
            walkItem(run, item, step);
        } catch (const PlatformError &e) {
            // A failure fetching or reading the item itself is logged by folder and index, and the
            // next item follows.
            run.failures.add(describeIndex(*folder, j), e);
        }
    }
}

} // namespace

MailItemCursor::MailItemCursor(mailstore::FolderPtr folder, mailstore::ItemsPtr items, int index,
                               mailstore::ItemPtr item)
    : m_folder(std::move(folder)), m_items(std::move(items)), m_index(index), m_safe(wrap(item))
{
}

void MailItemCursor::reloadAfterFailure() noexcept
{
    // The item stays unusable unless it can be fetched again at the same index. walkItem's loop
    // then ends for this item, and noexcept keeps the caller's rethrow intact.
    m_usable = false;
    try {
        m_safe = wrap(m_items->Item(m_index));
        m_usable = true;
    } catch (...) {
    }
}

QString MailItemCursor::describe() const
{
    QString subject;
    try {
        subject = m_safe->Subject();
    } catch (const PlatformError &) {
    }
    // An unreadable subject shows as "".
    return describeIndex(*m_folder, m_index) + QStringLiteral(" \"%1\"").arg(subject);
}

void walkAttachments(AttachmentRun &run, const WorkingSet &set, const AttachmentStep &step)
{
    forEachFolder(set, [&](const mailstore::FolderPtr &folder) {
        if (folder)
            walkFolder(run, folder, step);
    });
}

void runAttachmentWalk(RunContext &ctx, const AttachmentFrame &frame, const AttachmentStep &step)
{
    const WorkingSet set = ctx.GetActivatedFolders(gatemode::OnlyMail);
    // A working set that is not OK ends the run before the view is touched.
    if (!set.OK)
        return;
    AttachmentRun run{ctx, 0, 0, 0, {}};
    // The failures are logged also when an error ended the run: then while
    // it is still busy, else once it is not.
    const bool ran = guardedRun(
        ctx, frame.placeCode, {},
        [&] {
            ctx.view.setProgressMaximum(int(set.ItemCount));
            ctx.view.setStatus(frame.status);
            if (frame.start)
                frame.start(set);
            walkAttachments(run, set, step);
            frame.finish(run, set);
            run.failures.tell(ctx.messages,
                              QStringLiteral("Bei %1 Anlagen ist ein Fehler aufgetreten. "
                                             "Einzelheiten stehen im Fehlerprotokoll."));
        },
        [&](bool ok) {
            if (!ok)
                run.failures.write(ctx.messages, frame.logName);
        });
    if (ran)
        run.failures.write(ctx.messages, frame.logName);
}

} // namespace kw::itemtools
