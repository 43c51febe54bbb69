/*
 * Wraps mail-store items and attachments in safe objects. CreateSafeItem matches a ProgID, without
 * regard to case, against the safe-item names of the item kinds. The item members of SafeItem
 * forward to the item given by setItem, and throw while none is set. SafeAttachments and
 * SafeAttachment wrap the store's collection and attachment one to one, and Fields maps a few MAPI
 * tags onto the attachment's own accessors.
 */
#include "platform/mapi/SafeItem.h"

#include "platform/core/PlatformError.h"
#include "platform/mailstore/Attachments.h"
#include "platform/mailstore/Item.h"
#include "platform/mapi/MapiTags.h"

namespace kw::mapi {

namespace {
constexpr long kCannotCreateObject = 429;
constexpr long kNoSuchMember = 438;
} // namespace

SafeItemPtr CreateSafeItem(const QString &progId)
{
    // Kinds without a safe item have an empty name and are skipped, so an empty progId never
    // matches.
    for (const mailstore::ItemKind &kind : mailstore::itemKinds()) {
        const QString &known = kind.safeItem;
        // The new item keeps the kind's spelling, not the caller's, so a lower-case request still
        // passes the exact comparison in Attachments.
        if (!known.isEmpty() && known.compare(progId, Qt::CaseInsensitive) == 0)
            return std::make_shared<SafeItem>(known);
    }
    // Any ProgID that no kind names ends here, as error 429.
    throw PlatformError(kCannotCreateObject,
                        QStringLiteral("Objekterstellung durch ActiveX-Komponente nicht möglich: %1")
                            .arg(progId));
}

QString safeProgIdForClass(int itemClass)
{
    return mailstore::safeItemClass(itemClass);
}

const mailstore::ItemPtr &SafeItem::itemOrThrow() const
{
    // An item made by CreateSafeItem has no mail-store item until setItem is called, so every
    // forwarding member throws until then.
    if (!m_item)
        throw PlatformError(errors::kInvalidArgument,
                            QStringLiteral("Dem sicheren Element ist kein Element zugewiesen."));
    return m_item;
}

QVariant SafeItem::get(QStringView name) const
{
    return itemOrThrow()->get(name);
}

QString SafeItem::text(QStringView name) const
{
    return itemOrThrow()->text(name);
}

void SafeItem::set(QStringView name, const QVariant &value)
{
    itemOrThrow()->set(name, value);
}

QString SafeItem::EntryID() const
{
    return itemOrThrow()->EntryID();
}

mailstore::UserPropertiesPtr SafeItem::UserProperties() const
{
    return itemOrThrow()->UserProperties();
}

void SafeItem::Save()
{
    itemOrThrow()->Save();
}

SafeAttachmentsPtr SafeItem::Attachments() const
{
    // Only the mail and post ProgIDs pass; every other safe item throws 438, the same error as a
    // member the object lacks.
    if (m_progId != progid::SafeMailItem && m_progId != progid::SafePostItem)
        throw PlatformError(kNoSuchMember,
                            QStringLiteral("%1 hat keine Anlagen.").arg(m_progId));
    // Each call wraps the item's collection in a new SafeAttachments object.
    return std::make_shared<SafeAttachments>(itemOrThrow()->Attachments());
}

QString SafeAttachment::FileName() const { return m_att->FileName(); }
QString SafeAttachment::DisplayName() const { return m_att->DisplayName(); }
int SafeAttachment::Type() const { return m_att->Type(); }
qint64 SafeAttachment::Size() const { return m_att->Size(); }
void SafeAttachment::SaveAsFile(const QString &path) const { m_att->SaveAsFile(path); }
void SafeAttachment::Delete() { m_att->Delete(); }

QVariant SafeAttachment::Fields(quint32 tag) const
{
    // PR_ATTACH_LONG_FILENAME gives the same text as FileName, and PR_ATTACH_METHOD gives Type;
    // any other tag gives an invalid QVariant.
    switch (tag) {
    case PR_ATTACHMENT_HIDDEN:
        return m_att->hidden();
    case PR_ATTACH_PATHNAME:
        return m_att->PathName();
    case PR_ATTACH_LONG_FILENAME:
        return m_att->FileName();
    case PR_ATTACH_SIZE:
        return m_att->Size();
    case PR_ATTACH_METHOD:
        return m_att->Type();
    default:
        return {};
    }
}

int SafeAttachments::Count() const
{
    return m_atts->Count();
}

SafeAttachmentPtr SafeAttachments::Item(int index) const
{
    return std::make_shared<SafeAttachment>(m_atts->Item(index));
}

SafeAttachmentPtr SafeAttachments::Add(const QString &source, int type, int position,
                                       const QString &displayName)
{
    return std::make_shared<SafeAttachment>(m_atts->Add(source, type, position, displayName));
}

} // namespace kw::mapi
