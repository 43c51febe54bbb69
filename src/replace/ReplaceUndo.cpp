#include "replace/ReplaceUndo.h"

#include "platform/mailstore/Item.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/mailstore/UserProperties.h"
#include "shell/ErrorTrap.h"
#include "shell/FailureLog.h"
#include "shell/RunFrame.h"

namespace kw::replace {
namespace {

using Writer = std::function<void(mailstore::Item &, const UndoEntry &)>;

bool sameItem(const UndoEntry &a, const UndoEntry &b)
{
    return a.entryId == b.entryId && a.storeId == b.storeId;
}

class UndoPass
{
public:
    UndoPass(const mailstore::NameSpacePtr &ns, RunView &view) : m_ns(ns), m_view(view) {}

    // Restores `entries`; what could not be restored stays in it.
    void run(std::vector<UndoEntry> &entries, const Writer &write)
    {
        std::vector<UndoEntry> left;
        for (size_t begin = 0, end = 0; begin < entries.size(); begin = end) {
            for (end = begin + 1; end < entries.size() && sameItem(entries[begin], entries[end]); ++end) {
            }
            const auto first = entries.begin() + qsizetype(begin);
            const auto last = entries.begin() + qsizetype(end);
            const std::optional<PlatformError> error = catchError([&] {
                const mailstore::ItemPtr item = m_ns->GetItemFromID(first->entryId, first->storeId);
                // Newest first: each write gives back the state the one
                // before it left, down to the item as the run found it.
                for (auto e = last; e != first;)
                    write(*item, *--e);
                item->Save();
            });
            m_view.yield();
            if (!error) {
                restored += int(end - begin);
                continue;
            }
            failures.add(first->entryId, *error, int(end - begin));
            left.insert(left.end(), first, last);
        }
        entries = std::move(left);
    }

    int restored = 0;
    // One line per item, counting its entries.
    FailureLog failures{FailureLog::Lines::Element};

private:
    const mailstore::NameSpacePtr m_ns;
    RunView &m_view;
};

void showSummary(const UndoPass &pass, Messages &messages)
{
    if (pass.restored > 0)
        messages.ShowMessage(QString::number(pass.restored) + QStringLiteral(" Ersetzungen rückgängig gemacht."),
                             ui::mb::Information, titles::Info);
    pass.failures.tell(messages, QStringLiteral("%1 Elemente nicht gefunden."));
}

// Restores the user-defined field, then the listed fields.
void undoRecord(UndoPass &pass, UndoRecord &record)
{
    const QString userField = record.userFieldName;
    pass.run(record.userFields, [&userField](mailstore::Item &item, const UndoEntry &e) {
        const mailstore::UserPropertyPtr property = item.UserProperties()->Find(userField);
        if (!property)
            throw PlatformError(errors::kObjectNotFound,
                                QStringLiteral("Das Element hat kein Feld \"%1\" mehr.").arg(userField));
        property->setValue(e.old);
    });
    // Past the store's rules: through them a name part would rebuild the full
    // name and an address would be split and joined anew, losing what only
    // the composite held.
    pass.run(record.fields, [](mailstore::Item &item, const UndoEntry &e) {
        for (const StoredField &f : e.before) {
            if (f.index >= item.schema().size())
                throw PlatformError(errors::kInvalidArgument,
                                    QStringLiteral("Das Element kennt das Feld nicht mehr."));
            item.setRawText(f.index, f.text);
        }
        if (!e.messageClass.isNull())
            item.setMessageClass(e.messageClass);
        // The member must read as the run found it; an entry whose write was
        // not recorded in full is a failure, not a restored change.
        if (item.text(e.property) != e.old)
            throw PlatformError(
                errors::kOperationFailed,
                QStringLiteral("Der frühere Inhalt von \"%1\" ließ sich nicht wiederherstellen.").arg(e.property));
    });
}

} // namespace

UndoSummary UndoReplace(RunFrame &frame, UndoRecord &record,
                        const std::function<mailstore::NameSpacePtr()> &openNamespace)
{
    UndoSummary summary;
    guardedRun(frame, place::ReplaceUndo, {}, [&] {
        UndoPass pass(openNamespace(), frame.view);
        undoRecord(pass, record);
        pass.failures.write(frame.messages, QStringLiteral("ReplaceUndo"));
        showSummary(pass, frame.messages);
        summary = UndoSummary{pass.restored, pass.failures.count()};
    });
    return summary;
}

} // namespace kw::replace
