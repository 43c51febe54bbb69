/*
 * Maps each item class number to its kind record (name, base message class and safe-item ProgID),
 * all held in one function-local static table. Look-ups by number scan that table in order and
 * either return null, throw, or fall back to an empty string. The message-class look-up accepts a
 * base class or any class below it.
 */
#include "platform/mailstore/ItemKinds.h"

#include "platform/core/PlatformError.h"

namespace kw::mailstore {

std::span<const ItemKind> itemKinds()
{
    // Distribution lists are written "IPM.DistList", as the store and the
    // mail client write them. Notes have no safe item of their own; the post
    // item reads them alike.
    static const ItemKind kinds[] = {
        {itemclass::Appointment, QStringLiteral("Appointment"), QStringLiteral("IPM.Appointment"),
         QStringLiteral("KWSafe3.SafeAppointmentItem")},
        {itemclass::Contact, QStringLiteral("Contact"), QStringLiteral("IPM.Contact"),
         QStringLiteral("KWSafe3.SafeContactItem")},
        {itemclass::Task, QStringLiteral("Task"), QStringLiteral("IPM.Task"), QStringLiteral("KWSafe3.SafeTaskItem")},
        {itemclass::Mail, QStringLiteral("Mail"), QStringLiteral("IPM.Note"), QStringLiteral("KWSafe3.SafeMailItem")},
        {itemclass::Post, QStringLiteral("Post"), QStringLiteral("IPM.Post"), QStringLiteral("KWSafe3.SafePostItem")},
        {itemclass::Note, QStringLiteral("Note"), QStringLiteral("IPM.StickyNote"),
         QStringLiteral("KWSafe3.SafePostItem")},
        {itemclass::Journal, QStringLiteral("Journal"), QStringLiteral("IPM.Activity"),
         QStringLiteral("KWSafe3.SafeJournalItem")},
        {itemclass::DistList, QStringLiteral("DistList"), QStringLiteral("IPM.DistList"), QString()},
    };
    return kinds;
}

// A linear scan of the eight entries; the pointer it returns points into the static table, so it
// stays valid for the whole run of the program.
const ItemKind *findItemKind(int itemClass)
{
    for (const ItemKind &kind : itemKinds()) {
        if (kind.itemClass == itemClass)
            return &kind;
    }
    return nullptr;
}

const ItemKind &itemKind(int itemClass)
{
    if (const ItemKind *kind = findItemKind(itemClass))
        return *kind;
    throw PlatformError(errors::kInvalidArgument, QStringLiteral("Unbekannte Elementklasse %1.").arg(itemClass));
}

int classForMessageClass(const QString &messageClass)
{
    // No base continues another after a ".", so at most one kind matches.
    for (const ItemKind &kind : itemKinds()) {
        const QString &base = kind.messageClass;
        if (messageClass.compare(base, Qt::CaseInsensitive) == 0)
            return kind.itemClass;
        // The size test keeps at() in range. The dot test stops "IPM.Notebook" from counting as
        // "IPM.Note". "IPM.Contact.Kunde" has its '.' at index 11, right after the base, so it
        // gives 40.
        if (messageClass.size() > base.size() && messageClass.at(base.size()) == u'.'
            && messageClass.startsWith(base, Qt::CaseInsensitive))
            return kind.itemClass;
    }
    // 0 is no item class number, so it marks no match; "IPM.Schedule", for example, starts with
    // none of the bases.
    return 0;
}

QString baseMessageClass(int itemClass)
{
    const ItemKind *kind = findItemKind(itemClass);
    return kind ? kind->messageClass : QString();
}

QString safeItemClass(int itemClass)
{
    const ItemKind *kind = findItemKind(itemClass);
    // This is also empty for DistList, whose entry has no safe item, so an empty result does not
    // tell an unknown class from a known one.
    return kind ? kind->safeItem : QString();
}

} // namespace kw::mailstore
