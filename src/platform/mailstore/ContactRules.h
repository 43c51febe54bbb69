#pragma once

#include "platform/mailstore/CompositeSplit.h"

#include <QString>
#include <QStringView>

// The composite fields of a contact, kept as a mail client keeps them: a
// write changes no more than it asks. The composites are FullName, made of
// Title, FirstName, MiddleName, LastName and Suffix, and <p>Address (prefix
// Business, Home or Other), made of <p>AddressStreet, <p>AddressPostalCode,
// <p>AddressCity, <p>AddressState and <p>AddressCountry. The post-office box
// is never touched. Words are the runs of text between blanks and line
// breaks; compared exactly.
//
// Writing a composite
//  - with its own text again changes nothing.
//  - blank clears it and all its parts.
//  - otherwise stores it as written, and of the parts:
//    - when the words that changed all lie in one part, that part takes the
//      new words: "Herr Dr. Max Mustermann jun." -> "... Moritz ..." changes
//      FirstName "Max" to "Moritz" and nothing else;
//    - when they lie outside every part (a salutation only the full name
//      holds) or only the blanks changed, no part changes;
//    - otherwise (words added between parts, or changed in more than one)
//      the parts come from splitting the new text afresh (CompositeSplit.h).
//    Where each part stands is found by its words, in the parts' order.
//
// Writing a part
//  - with its own text again changes nothing.
//  - otherwise stores it; when its old words stand exactly once in the
//    composite, just that place takes the new text (an emptied part takes a
//    blank or line break next to it along), so that what only the composite
//    holds stays: LastName "Müller-Lüdenscheidt" -> "Müller-Ludenscheidt" in
//    "Herr Dr. Urs Müller-Lüdenscheidt M.A." keeps "Herr".
//  - when they stand there not once (never, twice, or the part was empty),
//    the composite is joined anew from its parts (composeFullName,
//    composeAddress).
//
// The name-correction and undo tools rely on these rules: the name run
// empties FullName and then writes the parts, which joins it anew.
// Fixture loading bypasses the rules: a profile may hold any combination.
namespace kw::mailstore::contactrules {

// How the rules reach the item's fields, by canonical name and past the rules.
class Access
{
public:
    virtual QString get(QStringView canonicalName) const = 0;
    virtual void set(QStringView canonicalName, const QString &value) const = 0;

protected:
    ~Access() = default;
};

// True when writing the field has consequences for other fields.
bool isComposite(const QString &canonicalName);
// Writes the field and everything that follows from it.
void write(const QString &canonicalName, const QString &value, const Access &access);

} // namespace kw::mailstore::contactrules
