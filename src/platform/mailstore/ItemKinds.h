#pragma once

#include <QString>
#include <span>

namespace kw::mailstore {

// Item class numbers as the tools test them (`Class`).
namespace itemclass {
constexpr int Appointment = 26;
constexpr int Contact = 40;
constexpr int Journal = 42;
constexpr int Mail = 43;
constexpr int Note = 44;
constexpr int Post = 45;
constexpr int Task = 48;
constexpr int DistList = 69;
} // namespace itemclass

// One kind of item: what its class number stands for everywhere.
struct ItemKind
{
    int itemClass; // one of itemclass::
    QString name; // "Contact", "Mail", ...
    QString messageClass; // the base message class, e.g. "IPM.Contact"
    QString safeItem; // ProgID of the safe item that wraps it; "" for none
};

// Every kind: appointment, contact, task, mail, post, note, journal,
// distribution list.
std::span<const ItemKind> itemKinds();
// The kind of an item class; nullptr for a number that is none.
const ItemKind *findItemKind(int itemClass);
// The same; throws kw::PlatformError for a number that is no item class.
const ItemKind &itemKind(int itemClass);

// The item class a message class stands for: "IPM.Contact" and every class
// below it ("IPM.Contact.Kunde") give 40; 0 when none matches.
int classForMessageClass(const QString &messageClass);
// The base message class of an item class ("IPM.Contact" for 40; "" for none).
QString baseMessageClass(int itemClass);
// The ProgID of the safe item that wraps an item class ("" for none).
QString safeItemClass(int itemClass);

} // namespace kw::mailstore
