#pragma once

#include <QString>
#include <QStringList>

// How the store joins a contact's composite fields from their parts, and how
// it splits one written afresh, by the few words a mail client knows. The
// words are compared without regard to case; a word that is not known is a
// name, a street or a place.
//
// Names: the words at the start that are salutations or titles ("Herr",
// "Frau", "Dr.", "Prof.", "Dipl.-Ing.", "med.", ...) are the Title; the words
// at the end that are suffixes or degrees ("jun.", "sen.", "MBA", "M.A.", ...)
// the Suffix, as long as a name word is left. Of the rest the first word is
// the FirstName, the last word the LastName together with the particles
// before it ("von", "van der", "de", "zu", ...), the words between the
// MiddleName. A single name word is the LastName beside a title or suffix
// ("Herr Müller") and the FirstName alone ("Madonna").
//   "Herr Dr. Max Mustermann jun." -> "Herr Dr.", "Max", "", "Mustermann", "jun."
//   "Erika von Musterfrau" -> "", "Erika", "", "von Musterfrau", ""
//
// Addresses, by their non-empty lines: a last line that names a country
// ("Deutschland", "Schweiz", "A", ...) is the Country. The lowest line above
// it that begins with a postcode ("80331", "D-80331", "1010") gives the
// PostalCode and, after it, the City; the lines above it are the Street
// (several joined by CR LF), the lines between it and the country the State.
// Without a postcode line the last line is the City and the lines above it
// the Street; a single line is the Street.
//   "Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart\r\nDeutschland"
//   -> "Muster GmbH\r\nHauptstr. 1", "70173", "Stuttgart", "", "Deutschland"
namespace kw::mailstore::contactrules {

// The non-empty parts trimmed, joined by single blanks.
QString composeFullName(const QStringList &parts); // Title, First, Middle, Last, Suffix
QStringList splitFullName(const QString &fullName); // the same five, in that order
// The lines street; postal code and city; state; country, the empty ones left
// out, joined by CR LF.
QString composeAddress(const QStringList &parts); // Street, PostalCode, City, State, Country
QStringList splitAddress(const QString &address); // the same five, in that order

} // namespace kw::mailstore::contactrules
