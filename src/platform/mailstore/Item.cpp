/*
 * Implements an item as an in-memory snapshot of its record: reads answer the four special members
 * from the record and every other name from the schema's field texts, and writes convert the value
 * first, then route it through the contact or appointment rules or straight to setRawText.
 * setRawText keeps per-field dirty flags that Save hands to the profile database and then clears.
 * Attachments and their contents load lazily on first use. Delete marks the object dead, after
 * which ensureAlive makes every guarded call throw.
 */
#include "platform/mailstore/Item.h"

#include "platform/core/PlatformError.h"
#include "platform/core/Text.h"
#include "platform/mailstore/AppointmentRules.h"
#include "platform/mailstore/Attachments.h"
#include "platform/mailstore/ContactRules.h"
#include "platform/mailstore/FieldValues.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/ProfileDb.h"
#include "platform/mailstore/UserProperties.h"

#include <algorithm>

namespace kw::mailstore {

namespace {

// Members that are not schema fields but are served from the record itself.
enum class Special { None, Class, MessageClass, EntryID, CreationTime };

Special specialMember(QStringView name)
{
    // The lengths are a cheap filter: "Class" has 5 characters, "EntryID" 7, "MessageClass" and
    // "CreationTime" 12. A name like "Subject" (7) fails the EntryID compare and yields None,
    // while "Body" (4) is rejected without any compare.
    if (name.size() != 5 && name.size() != 7 && name.size() != 12)
        return Special::None;
    if (equalsIgnoringCase(name, u"Class"))
        return Special::Class;
    if (equalsIgnoringCase(name, u"MessageClass"))
        return Special::MessageClass;
    if (equalsIgnoringCase(name, u"EntryID"))
        return Special::EntryID;
    if (equalsIgnoringCase(name, u"CreationTime"))
        return Special::CreationTime;
    return Special::None;
}

} // namespace

// The fields as the contact rules read and write them.
class Item::RawFields final : public contactrules::Access
{
public:
    explicit RawFields(Item &item) : m_item(item) {}
    // Reads through fieldText, so the rules see a never-set field as its kind's default text, not
    // as null.
    QString get(QStringView name) const override { return m_item.fieldText(m_item.m_schema->indexOf(name)); }
    // Writes through setRawText rather than Item::set, so a rule's own writes do not re-enter the
    // rules.
    void set(QStringView name, const QString &value) const override
    {
        m_item.setRawText(m_item.m_schema->indexOf(name), value);
    }

private:
    Item &m_item;
};

Item::Item(ProfileDbPtr db, ItemRecord record)
    : m_db(std::move(db)), m_rec(std::move(record)), m_schema(&ItemSchema::forClass(m_rec.itemClass))
{
    // Every schema index must address a slot; the padding slots are null QStrings, meaning never
    // set.
    m_rec.values.resize(m_schema->size());
}

Item::~Item() = default;

void Item::ensureAlive() const
{
    // Guards every public call that changes or saves the item once Delete has run.
    if (m_deleted)
        throw PlatformError(errors::kObjectNotFound,
                            QStringLiteral("Das Element wurde gelöscht."));
}

int Item::fieldIndexOrThrow(QStringView name) const
{
    const int idx = m_schema->indexOf(name);
    if (idx < 0)
        throw PlatformError(errors::kInvalidArgument,
                            QStringLiteral("Das Element kennt das Feld \"%1\" nicht.").arg(name));
    return idx;
}

QString Item::fieldText(int index) const
{
    const QString &v = m_rec.values[index];
    // Null means never set and reads as the kind's default; an empty but non-null text is returned
    // as it is.
    return v.isNull() ? defaultFieldText(m_schema->field(index).kind) : v;
}

bool Item::hasMember(QStringView name) const
{
    return specialMember(name) != Special::None || m_schema->indexOf(name) >= 0;
}

QVariant Item::get(QStringView name) const
{
    // Special members are checked before the schema, so those four names always resolve here and
    // never throw.
    switch (specialMember(name)) {
    case Special::Class:
        return m_rec.itemClass;
    case Special::MessageClass:
        return m_rec.messageClass;
    case Special::EntryID:
        return m_rec.entryId;
    case Special::CreationTime:
        return m_rec.created();
    case Special::None:
        break;
    }
    const int idx = fieldIndexOrThrow(name);
    return fromFieldText(m_schema->field(idx).kind, fieldText(idx));
}

QString Item::text(QStringView name) const
{
    switch (specialMember(name)) {
    case Special::Class:
        return QString::number(m_rec.itemClass);
    case Special::MessageClass:
        return m_rec.messageClass;
    case Special::EntryID:
        return m_rec.entryId;
    case Special::CreationTime:
        return dateToText(m_rec.created());
    case Special::None:
        break;
    }
    return fieldText(fieldIndexOrThrow(name));
}

void Item::setMessageClass(const QString &messageClass)
{
    ensureAlive();
    // An item without a class opens under no form and no kind's tool finds it again.
    if (trimBlanks(messageClass).isEmpty())
        throw PlatformError(errors::kInvalidArgument, QStringLiteral("Die Nachrichtenklasse darf nicht leer sein."));
    // The class has its own dirty flag because Save is told separately whether to write it.
    m_rec.messageClass = messageClass;
    m_dirty = m_messageClassDirty = true;
}

void Item::set(QStringView name, const QVariant &value)
{
    ensureAlive();
    const Special special = specialMember(name);
    // Writing MessageClass by name gets the same blank check as setMessageClass; the other special
    // members are read-only.
    if (special == Special::MessageClass) {
        setMessageClass(value.toString());
        return;
    }
    if (special != Special::None)
        throw PlatformError(errors::kInvalidArgument,
                            QStringLiteral("Das Feld \"%1\" kann nicht geändert werden.").arg(name));
    const int idx = fieldIndexOrThrow(name);
    const FieldDef &def = m_schema->field(idx);
    // Converting before any dispatch means a value of the wrong kind throws with no field touched.
    const QString textValue = toFieldText(def.kind, value, def.name); // throws before any change
    // The temporary RawFields lives for the whole rule call, which may write several fields of
    // this item.
    if (m_rec.itemClass == itemclass::Contact && contactrules::isComposite(def.name))
        contactrules::write(def.name, textValue, RawFields(*this));
    else if (m_rec.itemClass == itemclass::Appointment && appointmentrules::isRuled(def.name))
        appointmentrules::write(def.name, textValue, RawFields(*this));
    else
        setRawText(idx, textValue);
}

void Item::setRawText(int fieldIndex, const QString &text)
{
    // The same text again changes nothing, so the save need not write it; for
    // a text field no value and an empty one are the same.
    QString &current = m_rec.values[fieldIndex];
    // QString == treats null and "" as equal, so nullness decides apart from text fields. A text
    // field going from null to "" is skipped, while a date field going from null to "" counts as a
    // change.
    if (current == text
        && (current.isNull() == text.isNull() || m_schema->field(fieldIndex).kind == FieldKind::Text))
        return;
    current = text;
    // The flag list is allocated on the first change; Save clears it, so an empty list means no
    // field is pending.
    if (m_fieldDirty.isEmpty())
        m_fieldDirty.resize(m_schema->size());
    m_fieldDirty[fieldIndex] = true;
    m_dirty = true;
}

UserPropertiesPtr Item::UserProperties()
{
    ensureAlive();
    // shared_from_this requires the item to be owned by a shared_ptr.
    return std::make_shared<mailstore::UserProperties>(shared_from_this());
}

AttachmentsPtr Item::Attachments()
{
    ensureAlive();
    return std::make_shared<mailstore::Attachments>(shared_from_this());
}

QList<AttachmentRecord> &Item::attachmentRecords()
{
    if (!m_attachments) {
        // An unsaved item (id 0) starts with an empty list. Serials count from 1 in load order.
        m_attachments = m_rec.id ? m_db->loadAttachments(m_rec.id) : QList<AttachmentRecord>();
        for (int i = 0; i < m_attachments->size(); ++i)
            (*m_attachments)[i].serial = i + 1;
    }
    return *m_attachments;
}

QByteArray Item::attachmentContent(int position)
{
    AttachmentRecord &a = attachmentRecords()[position];
    // Attachments without an id have no stored content, so whatever is held in memory is returned.
    if (!a.contentLoaded && a.id) {
        a.content = m_db->attachmentContent(a.id);
        a.contentLoaded = true;
    }
    return a.content;
}

void Item::markUserPropertyChanged(const QString &name)
{
    // Names are kept once, compared by sameUserPropertyName.
    if (std::none_of(m_changedUserProperties.cbegin(), m_changedUserProperties.cend(),
                     [&](const QString &n) { return sameUserPropertyName(n, name); }))
        m_changedUserProperties.append(name);
    m_dirty = true;
}

void Item::markAttachmentRemoved(qint64 id)
{
    // An attachment with id 0 was never stored, so there is nothing to remove from the database.
    if (id)
        m_removedAttachments.append(id);
    m_dirty = true;
}

void Item::Save()
{
    ensureAlive();
    // The attachment list is passed only when it was loaded; null means it was never touched.
    m_db->saveItem(m_rec, m_fieldDirty, false, m_attachments ? &*m_attachments : nullptr,
                   m_removedAttachments, m_messageClassDirty, m_changedUserProperties);
    // The flags are cleared only after saveItem returns, so a throwing save leaves the changes
    // pending.
    m_fieldDirty.clear();
    m_removedAttachments.clear();
    m_changedUserProperties.clear();
    m_dirty = m_messageClassDirty = false;
}

ItemPtr Item::Move(const FolderPtr &target)
{
    ensureAlive();
    if (!target)
        throw PlatformError(errors::kInvalidArgument, QStringLiteral("Kein Zielordner."));
    // Saving first gives a new item its id and writes pending edits before the record moves.
    if (m_dirty || !m_rec.id)
        Save();
    m_db->moveItem(m_rec, target->record().id);
    return shared_from_this();
}

bool Item::inDeletedItems(qint64 binId) const
{
    // Walks up from the item's folder through its parents. The walk stops at a folder with no
    // parent (parentId 0) or at one that cannot be found.
    for (std::optional<FolderRecord> f = m_db->folderById(m_rec.folderId); f; f = m_db->folderById(f->parentId)) {
        if (f->id == binId)
            return true;
        if (!f->parentId)
            break;
    }
    return false;
}

void Item::Delete()
{
    ensureAlive();
    // An item never saved has no database row, so it is only marked deleted.
    if (m_rec.id) {
        // As a mail client does: a deleted item goes to its store's deleted
        // items, and only what is deleted there (or in a store without one)
        // is gone for good. A slip is undone by moving it back.
        const std::optional<FolderRecord> folder = m_db->folderById(m_rec.folderId);
        const std::optional<FolderRecord> bin =
            folder ? m_db->defaultFolder(folder->storeRowId, defaultfolder::DeletedItems) : std::nullopt;
        if (bin && !inDeletedItems(bin->id))
            m_db->moveItem(m_rec, bin->id);
        else
            m_db->deleteItem(m_rec.id);
    }
    // Set in every branch, so even an unsaved item becomes unusable.
    m_deleted = true;
}

InspectorPtr Item::GetInspector()
{
    ensureAlive();
    return std::make_shared<Inspector>(shared_from_this());
}

FolderPtr Item::Parent() const
{
    const std::optional<FolderRecord> f = m_db->folderById(m_rec.folderId);
    // Null when the item's folder no longer resolves.
    return f ? std::make_shared<Folder>(m_db, *f) : nullptr;
}

QString Item::storeId() const
{
    return m_db->storeIdOfFolder(m_rec.folderId);
}

namespace {
Inspector::DisplayHook &displayHook()
{
    // A function-local static, so all inspectors share one hook.
    static Inspector::DisplayHook hook;
    return hook;
}
} // namespace

void Inspector::setDisplayHook(DisplayHook hook)
{
    displayHook() = std::move(hook);
}

void Inspector::Display()
{
    // An empty std::function tests false; setDisplayHook with an empty hook leads here.
    if (!displayHook())
        throw PlatformError(errors::kOperationFailed,
                            QStringLiteral("Das Element kann nicht angezeigt werden: kein Elementfenster eingerichtet."));
    displayHook()(m_item);
}

} // namespace kw::mailstore
