/*
 * Holds the fixed table of the six duplicate scan kinds and the lookups over it. Each kind lists
 * the message classes a scan may start from, parallel lists of item classes and wrappers, its log
 * name and place code, and its criteria. Each criterion ties a setting name to an item field and
 * to a way of normalising the field's value before comparison. The table is built once on first
 * use and never changes, so references and pointers into it stay valid while the program runs.
 * scanTypeForClass maps a marked folder's class to a kind, scanType maps a kind to its entry, and
 * normaliseValue applies a criterion's normalisation.
 */
#include "duplicates/ScanTypes.h"

#include "platform/mailstore/ItemKinds.h"
#include "shell/GlobalFunctions.h"
#include "shell/SettingNames.h"

namespace kw::DupsDel {
namespace {

using N = Normalise;
namespace itemclass = mailstore::itemclass;
using mailstore::ItemKind;
using mailstore::itemKind;

// mailItemsOnly and userProperty start false; emails() and contacts() each set one of them on a
// single criterion after the call.
Criterion c(QLatin1String setting, const char *field, Normalise how)
{
    return Criterion{setting, QString::fromLatin1(field), how, false, false};
}

ScanType tasks()
{
    const ItemKind &task = itemKind(itemclass::Task);
    return ScanType{ScanKind::Tasks, QStringLiteral("RemoveDuplicateTasks"), {task.messageClass},
                    task.messageClass, {task.itemClass}, {task.safeItem},
                    QStringLiteral("Remove Duplicates (Task)"), place::DupScanTasks, true, true, false,
                    SwitchRead::Strict,
                    {c(setting::AufgabenStartDate, "StartDate", N::Unchanged),
                     c(setting::AufgabenSubject, "Subject", N::Lower),
                     c(setting::AufgabenOwner, "Owner", N::Lower),
                     c(setting::AufgabenBody, "Body", N::Lower)},
                    {QStringLiteral("Subject")}};
}

ScanType emails()
{
    Criterion to = c(setting::EmailTo, "To", N::Unchanged);
    // This flags the To criterion for mail items only; the same scan also covers post items.
    to.mailItemsOnly = true;
    const ItemKind &mail = itemKind(itemclass::Mail);
    const ItemKind &post = itemKind(itemclass::Post);
    // A marked post folder starts this scan too, since both message classes are start classes. The
    // item-class and wrapper lists run in parallel, so a post item maps to the post wrapper.
    return ScanType{ScanKind::Emails, QStringLiteral("RemoveDuplicateEmails"),
                    {mail.messageClass, post.messageClass}, mail.messageClass, {mail.itemClass, post.itemClass},
                    {mail.safeItem, post.safeItem},
                    QStringLiteral("Remove Duplicates (Email)"), place::DupScanMails, true, false, false,
                    SwitchRead::Strict,
                    {c(setting::EmailSenderName, "SenderName", N::Unchanged),
                     c(setting::EmailSubject, "Subject", N::Lower),
                     to,
                     c(setting::EmailBody, "Body", N::Unchanged),
                     c(setting::EmailAttachments, "Attachments", N::Count),
                     c(setting::EmailSentOn, "SentOn", N::Unchanged),
                     c(setting::EmailReceivedTime, "RECEIVEDTIME", N::Unchanged)},
                    {QStringLiteral("Subject")}};
}

ScanType contacts()
{
    // The user-property criterion has no fixed field name and comes last among the contact
    // criteria.
    Criterion user = c(setting::KontakteFieldName, "", N::Unchanged);
    user.userProperty = true;
    const ItemKind &contact = itemKind(itemclass::Contact);
    return ScanType{ScanKind::Contacts, QStringLiteral("RemoveDuplicateContacts"), {contact.messageClass},
                    contact.messageClass, {contact.itemClass}, {contact.safeItem},
                    QStringLiteral("Remove Duplicates (Contact)"), place::DupScanContacts, true, false, true,
                    SwitchRead::Strict,
                    {c(setting::KontakteBusinessTelephoneNumber, "BusinessTelephoneNumber", N::Unchanged),
                     c(setting::KontakteCompanyName, "CompanyName", N::Lower),
                     c(setting::KontakteEmail1Address, "Email1Address", N::Lower),
                     c(setting::KontakteFileAs, "FileAs", N::Lower),
                     c(setting::KontakteFirstName, "FirstName", N::Lower),
                     c(setting::KontakteLastName, "LastName", N::Lower),
                     c(setting::KontakteMobileTelephoneNumber, "MobileTelephoneNumber", N::Unchanged),
                     c(setting::KontakteHomeTelephoneNumber, "HomeTelephoneNumber", N::Unchanged),
                     c(setting::KontakteBusinessAddress, "BusinessAddress", N::Unchanged),
                     c(setting::KontakteHomeAddress, "HomeAddress", N::Unchanged),
                     user},
                    {QStringLiteral("FileAs")}};
}

ScanType appointments()
{
    const ItemKind &appointment = itemKind(itemclass::Appointment);
    return ScanType{ScanKind::Appointments, QStringLiteral("RemoveDuplicateAppointments"),
                    {appointment.messageClass}, appointment.messageClass, {appointment.itemClass},
                    {appointment.safeItem}, QStringLiteral("Remove Duplicates (Appointment)"),
                    place::DupScanAppointments, true, true, false, SwitchRead::Strict,
                    {c(setting::TermineStart, "Start", N::Unchanged),
                     c(setting::TermineEnd, "End", N::Unchanged),
                     c(setting::TermineSubject, "Subject", N::Lower),
                     c(setting::TermineAllDayEvent, "AllDayEvent", N::Unchanged),
                     c(setting::TermineBusyStatus, "BusyStatus", N::Unchanged),
                     c(setting::TermineBody, "Body", N::Lower)},
                    {QStringLiteral("Subject"), QStringLiteral("Start")}};
}

// Journal and notes read with SwitchRead::Lenient; the other four kinds use Strict.
ScanType journal()
{
    const ItemKind &journal = itemKind(itemclass::Journal);
    return ScanType{ScanKind::Journal, QStringLiteral("RemoveDuplicateJournal"), {journal.messageClass},
                    journal.messageClass, {journal.itemClass}, {journal.safeItem},
                    QStringLiteral("Remove Duplicates (Journal)"), place::DupScanJournal, true, false, false,
                    SwitchRead::Lenient,
                    {c(setting::JournalSubject, "Subject", N::Unchanged),
                     c(setting::JournalBody, "Body", N::Unchanged),
                     c(setting::JournalStart, "Start", N::Unchanged),
                     c(setting::JournalDuration, "Duration", N::Unchanged)},
                    {QStringLiteral("Body")}};
}

ScanType notes()
{
    const ItemKind &note = itemKind(itemclass::Note);
    return ScanType{ScanKind::Notes, QStringLiteral("RemoveDuplicateNotes"), {note.messageClass},
                    note.messageClass, {note.itemClass}, {note.safeItem},
                    QStringLiteral("Remove Duplicates (Note)"), place::DupScanNotes, false, false, false,
                    SwitchRead::Lenient,
                    {c(setting::NotizenColor, "Color", N::Unchanged),
                     c(setting::NotizenBody, "Body", N::Lower)},
                    {QStringLiteral("Body")}};
}

} // namespace

// The item-class and wrapper lists are parallel; an item class that is not listed gives an empty
// string.
QString ScanType::wrapperFor(int itemClass) const
{
    const qsizetype at = itemClasses.indexOf(itemClass);
    return at < 0 ? QString() : wrappers.at(at);
}

const QList<ScanType> &scanTypes()
{
    // The order matters: scanTypeForClass returns the first kind whose start classes match. The
    // static is initialised once, on the first call.
    static const QList<ScanType> table{tasks(), emails(), contacts(), appointments(), journal(), notes()};
    return table;
}

const ScanType &scanType(ScanKind kind)
{
    for (const ScanType &type : scanTypes()) {
        if (type.kind == kind)
            return type;
    }
    // A kind with no table entry reaches Q_UNREACHABLE; each of the six kinds built above has one.
    Q_UNREACHABLE();
}

const ScanType *scanTypeForClass(const QString &markedClass)
{
    for (const ScanType &type : scanTypes()) {
        // Matching is exact and case-sensitive. No match returns nullptr, which RemoveDuplicates
        // answers with a message.
        if (type.startClasses.contains(markedClass, Qt::CaseSensitive))
            return &type;
    }
    return nullptr;
}

QString normaliseValue(Normalise how, const QString &text)
{
    // Unchanged and Count return the text untouched here.
    if (how != Normalise::Lower)
        return text;
    // Only blanks are stripped; tabs and line breaks are part of the value.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    // For example, "  Meeting A  " gives "meeting a", while "\tMeeting " keeps its tab and gives
    // "\tmeeting".
    return text.mid(from, to - from).toLower();
}

} // namespace kw::DupsDel
