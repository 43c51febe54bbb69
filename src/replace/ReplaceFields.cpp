/*
 * Lists, for each item kind, the fields the replace dialog can work on: a German caption, the
 * property it changes, and a date rule for date fields. The lists are built once into a static
 * list of item types, each carrying its message class, item class and safe item from the item
 * kinds. replaceItemType looks a type up by message class. Within a kind, a field's list position
 * is its stored index, so the order of each list must not change.
 */
#include "replace/ReplaceFields.h"

#include "platform/mailstore/ItemKinds.h"

#include <initializer_list>

namespace kw::replace {
namespace {

// One list entry; dateRule stays None unless a third value is given.
struct Row
{
    const char *caption; // UTF-8
    const char *property;
    DateRule dateRule = DateRule::None;
};

// Keeps the rows' order, since positions are stored indices. Captions are decoded as UTF-8 for
// their umlauts; property names are ASCII, so Latin-1 is enough.
QList<ReplaceField> fields(std::initializer_list<Row> rows)
{
    QList<ReplaceField> out;
    out.reserve(qsizetype(rows.size()));
    for (const Row &row : rows)
        out.append({QString::fromUtf8(row.caption), QString::fromLatin1(row.property), row.dateRule});
    return out;
}

// Short names for the two date rules, so the tables below stay one entry per pair of braces.
constexpr DateRule kDate = DateRule::Date;
constexpr DateRule kDateKept = DateRule::DateNotClearable;

// The captions are the list's texts as users know them, typing slip in
// "Tefefon Firma" included; the list position is the stored field index, so
// entries are only ever appended.
QList<ReplaceField> contactFields()
{
    return fields({
        {"Abrechnungsinformationen", "BillingInformation"}, {"Abteilung", "Department"},
        {"Adresse geschäftlich !", "BusinessAddress"}, {"Adresse privat !", "HomeAddress"},
        {"Adresse weitere !", "OtherAddress"}, {"Anrede", "Title"}, {"Beruf", "Profession"},
        {"Betreff", "Subject"}, {"Bundesland geschäftlich", "BusinessAddressState"},
        {"Bundesland privat", "HomeAddressState"}, {"Bundesland weitere", "OtherAddressState"},
        {"Bürostandort", "OfficeLocation"}, {"Computernetzwerkname", "ComputerNetworkName"},
        {"Email1 Adresse", "Email1Address"}, {"Email1 Adresstyp", "Email1AddressType"},
        {"Email1 Anzeigename", "Email1DisplayName"}, {"Email2 Adresse", "Email2Address"},
        {"Email2 Adresstyp", "Email2AddressType"}, {"Email2 Anzeigename", "Email2DisplayName"},
        {"Email3 Adresse", "Email3Address"}, {"Email3 Adresstyp", "Email3AddressType"},
        {"Email3 Anzeigename", "Email3DisplayName"}, {"empfohlen von", "ReferredBy"},
        {"Faxnummer geschäftlich", "BusinessFaxNumber"}, {"Faxnummer privat", "HomeFaxNumber"},
        {"Faxnummer weitere", "OtherFaxNumber"}, {"FTP Seite", "FTPSite"},
        {"Geburtstag", "Birthday", kDate}, {"Hobby", "Hobby"}, {"IM-Adresse", "IMAddress"},
        {"Initialen", "Initials"}, {"Jahrestag", "Anniversary", kDate}, {"Kategorien", "Categories"},
        {"Kinder", "Children"}, {"Konto", "Account"}, {"Kunden-ID", "CustomerID"},
        {"Land geschäftlich", "BusinessAddressCountry"}, {"Land privat", "HomeAddressCountry"},
        {"Land weitere", "OtherAddressCountry"}, {"Nachname", "LastName"},
        {"Nachrichtenklasse", "MessageClass"}, {"Name (vollständig) !", "Fullname"},
        {"Namenszusatz", "Suffix"}, {"Netmeeting Alias", "NetMeetingAlias"},
        {"Netmeeting Server", "NetMeetingServer"}, {"Notiz", "Body"},
        {"Organisationsnummer", "OrganizationalIDNumber"}, {"Partner", "Spouse"},
        {"PLZ geschäftlich", "BusinessAddressPostalCode"}, {"PLZ privat", "HomeAddressPostalCode"},
        {"PLZ weitere", "OtherAddressPostalCode"}, {"Position", "JobTitle"},
        {"Postfach geschäftlich", "BusinessAddressPostOfficeBox"},
        {"Postfach privat", "HomeAddressPostOfficeBox"}, {"Postfach weitere", "OtherAddressPostOfficeBox"},
        {"Regierungsnummer", "GovernmentIDNumber"}, {"Reisekilometer", "Mileage"},
        {"Schedule+-Benutzer 1", "User1"}, {"Schedule+-Benutzer 2", "User2"},
        {"Schedule+-Benutzer 3", "User3"}, {"Schedule+-Benutzer 4", "User4"},
        {"Sekretär(in)", "AssistantName"}, {"Speichern unter", "FileAs"}, {"Spitzname", "NickName"},
        {"Stadt geschäftlich", "BusinessAddressCity"}, {"Stadt privat", "HomeAddressCity"},
        {"Stadt weitere", "OtherAddressCity"}, {"Straße geschäftlich", "BusinessAddressStreet"},
        {"Straße privat", "HomeAddressStreet"}, {"Straße weitere", "OtherAddressStreet"},
        {"Tefefon Firma", "CompanyMainTelephoneNumber"}, {"Telefon ISDN", "ISDNNumber"},
        {"Telefonnummer Auto", "CarTelephoneNumber"}, {"Telefonnummer Funk", "RadioTelephoneNumber"},
        {"Telefonnummer geschäftlich", "BusinessTelephoneNumber"},
        {"Telefonnummer geschäftlich 2", "Business2TelephoneNumber"},
        {"Telefonnummer Haupt", "PrimaryTelephoneNumber"}, {"Telefonnummer Mobil", "MobileTelephoneNumber"},
        {"Telefonnummer Pager", "PagerNumber"}, {"Telefonnummer privat", "HomeTelephoneNumber"},
        {"Telefonnummer privat 2", "Home2TelephoneNumber"},
        {"Telefonnummer Rückmeldung", "CallbackTelephoneNumber"},
        {"Telefonnummer Sekretär(in)", "AssistantTelephoneNumber"},
        {"Telefonnummer weitere", "OtherTelephoneNumber"}, {"Telexnummer", "TelexNumber"},
        {"Texttelefon", "TTYTDDTelephoneNumber"}, {"Unternehmen", "Companies"},
        {"Unternehmensname", "CompanyName"}, {"URL für Frei/Gebucht-Informationen", "InternetFreeBusyAddress"},
        {"Vorgesetzter", "ManagerName"}, {"Vorname", "FirstName"}, {"Webseite", "WebPage"},
        {"Webseite geschäftlich", "BusinessHomePage"}, {"Webseite privat", "PersonalHomePage"},
        {"weitere Vorn.", "MiddleName"},
    });
}

// Start and End take DateNotClearable, while contact and task dates take the plain Date rule.
QList<ReplaceField> appointmentFields()
{
    return fields({{"Beginn um", "Start", kDateKept}, {"Betreff", "Subject"}, {"Endet um", "End", kDateKept},
                   {"Kategorien", "Categories"}, {"Notiz", "Body"}, {"Ort", "Location"}});
}

// Three of the eleven task fields are dates, all with the plain Date rule.
QList<ReplaceField> taskFields()
{
    return fields({{"Abrechnungsinfo", "BillingInformation"}, {"Betreff", "Subject"},
                   {"Erledigt am", "DateCompleted", kDate}, {"Fällig am", "DueDate", kDate},
                   {"Firmen", "Companies"}, {"Kategorien", "Categories"}, {"Kontaktnamen", "ContactNames"},
                   {"Notiz", "Body"}, {"Reisekilometer", "Mileage"}, {"Start am", "StartDate", kDate},
                   {"Zuständig", "Role"}});
}

// Shared by mail, post and journal items.
QList<ReplaceField> subjectAndText()
{
    return fields({{"Betreff", "Subject"}, {"Text", "Body"}});
}

// A folder kind: its classes and safe item as the item kinds give them.
ReplaceItemType type(int itemClass, QList<ReplaceField> fields)
{
    // The kind's message class, item class and safe item come from itemKind; the field list is
    // moved into the result.
    const mailstore::ItemKind &kind = mailstore::itemKind(itemClass);
    return {kind.messageClass, kind.itemClass, kind.safeItem, std::move(fields)};
}

// Seven types in this order: Appointment, Contact, Task, Mail, Post, Note, Journal. Notes have
// only their text, with no subject field.
QList<ReplaceItemType> buildTypes()
{
    namespace ic = mailstore::itemclass;
    return {
        type(ic::Appointment, appointmentFields()),
        type(ic::Contact, contactFields()),
        type(ic::Task, taskFields()),
        type(ic::Mail, subjectAndText()),
        type(ic::Post, subjectAndText()),
        type(ic::Note, fields({{"Text", "Body"}})),
        type(ic::Journal, subjectAndText()),
    };
}

} // namespace

// Built on the first call and kept for the rest of the run, so references and pointers into the
// list stay valid.
const QList<ReplaceItemType> &replaceItemTypes()
{
    static const QList<ReplaceItemType> types = buildTypes();
    return types;
}

// Matches the message class exactly, with case counting, and returns the first match. A class that
// is not among the seven gives nullptr. The pointer points into the static list and stays valid.
const ReplaceItemType *replaceItemType(const QString &messageClass)
{
    for (const ReplaceItemType &type : replaceItemTypes()) {
        if (type.messageClass == messageClass)
            return &type;
    }
    return nullptr;
}

} // namespace kw::replace
