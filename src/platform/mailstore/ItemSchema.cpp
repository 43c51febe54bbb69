/*
 * Builds, once and on first use, the field lists of the eight item classes, and answers
 * case-insensitive field look-ups over them. A process-wide registry constructs one ItemSchema per
 * class from the field builders. Across all classes, the registry also maps each case-folded field
 * name to its canonical spelling and to its kind. Each ItemSchema indexes its fields twice: a hash
 * map over views of the names that ignores letter case, and a UTF-8 map for exact canonical names
 * that falls back to the first. The map keys point into each schema's own field storage, so
 * schemas stay unchanged after construction.
 */
#include "platform/mailstore/ItemSchema.h"

#include "platform/core/PlatformError.h"
#include "platform/core/Text.h"

#include <QHash>
#include <algorithm>

namespace kw::mailstore {

namespace {

using K = FieldKind;

// Every name gets kind Text; the names are plain ASCII literals, so Latin-1 decoding gives them
// unchanged.
QList<FieldDef> texts(std::initializer_list<const char *> names)
{
    QList<FieldDef> out;
    for (const char *n : names)
        out.append({QString::fromLatin1(n), K::Text});
    return out;
}

// Fields every item class has.
QList<FieldDef> commonFields()
{
    return texts({"Subject", "Body", "Categories", "Companies", "Mileage", "BillingInformation"});
}

QList<FieldDef> contactFields()
{
    QList<FieldDef> f = commonFields();
    f += texts({"FullName", "Title", "FirstName", "MiddleName", "LastName", "Suffix", "FileAs",
                "CompanyName", "Department", "JobTitle", "Profession", "OfficeLocation",
                "ManagerName", "AssistantName", "NickName", "Initials", "Spouse", "Children",
                "Hobby", "ReferredBy", "Account", "CustomerID", "GovernmentIDNumber",
                "OrganizationalIDNumber", "ComputerNetworkName", "FTPSite", "IMAddress",
                "InternetFreeBusyAddress", "NetMeetingAlias", "NetMeetingServer", "WebPage",
                "BusinessHomePage", "PersonalHomePage", "User1", "User2", "User3", "User4",
                "Language", "Gender"});
    // Gives nine fields, e.g. "Email1Address", "Email1AddressType" and "Email1DisplayName", and
    // the same for 2 and 3.
    for (const char *n : {"Email1", "Email2", "Email3"}) {
        const QString p = QString::fromLatin1(n);
        f += {{p + QStringLiteral("Address"), K::Text}, {p + QStringLiteral("AddressType"), K::Text}, {p + QStringLiteral("DisplayName"), K::Text}};
    }
    // Seven fields per place: "BusinessAddress" itself plus "BusinessAddressStreet",
    // "BusinessAddressPostalCode" and so on, and the same for Home and Other.
    for (const char *n : {"Business", "Home", "Other"}) {
        const QString p = QString::fromLatin1(n) + QStringLiteral("Address");
        f += {{p, K::Text}, {p + QStringLiteral("Street"), K::Text}, {p + QStringLiteral("PostalCode"), K::Text},
              {p + QStringLiteral("City"), K::Text}, {p + QStringLiteral("State"), K::Text}, {p + QStringLiteral("Country"), K::Text},
              {p + QStringLiteral("PostOfficeBox"), K::Text}};
    }
    // The nineteen telephone and fax fields.
    f += texts({"BusinessTelephoneNumber", "BusinessFaxNumber", "HomeFaxNumber",
                "HomeTelephoneNumber", "MobileTelephoneNumber", "AssistantTelephoneNumber",
                "Business2TelephoneNumber", "CallbackTelephoneNumber", "CarTelephoneNumber",
                "CompanyMainTelephoneNumber", "Home2TelephoneNumber", "ISDNNumber",
                "OtherFaxNumber", "OtherTelephoneNumber", "PagerNumber", "PrimaryTelephoneNumber",
                "RadioTelephoneNumber", "TelexNumber", "TTYTDDTelephoneNumber"});
    f += {{QStringLiteral("Birthday"), K::Date}, {QStringLiteral("Anniversary"), K::Date}};
    return f;
}

QList<FieldDef> appointmentFields()
{
    QList<FieldDef> f = commonFields();
    f += {{QStringLiteral("Start"), K::Date}, {QStringLiteral("End"), K::Date},
          {QStringLiteral("AllDayEvent"), K::Bool}, {QStringLiteral("BusyStatus"), K::Integer},
          {QStringLiteral("Location"), K::Text}, {QStringLiteral("ReminderSet"), K::Bool},
          {QStringLiteral("ReminderMinutesBeforeStart"), K::Integer},
          {QStringLiteral("IsRecurring"), K::Bool}, {QStringLiteral("Duration"), K::Integer},
          {QStringLiteral("Organizer"), K::Text}, {QStringLiteral("RequiredAttendees"), K::Text},
          {QStringLiteral("OptionalAttendees"), K::Text}};
    return f;
}

QList<FieldDef> taskFields()
{
    QList<FieldDef> f = commonFields();
    f += {{QStringLiteral("StartDate"), K::Date}, {QStringLiteral("DueDate"), K::Date},
          {QStringLiteral("DateCompleted"), K::Date}, {QStringLiteral("Owner"), K::Text},
          {QStringLiteral("Role"), K::Text}, {QStringLiteral("ContactNames"), K::Text},
          {QStringLiteral("Status"), K::Integer}, {QStringLiteral("PercentComplete"), K::Integer},
          {QStringLiteral("Complete"), K::Bool}, {QStringLiteral("IsRecurring"), K::Bool},
          {QStringLiteral("ReminderSet"), K::Bool}, {QStringLiteral("TotalWork"), K::Integer},
          {QStringLiteral("ActualWork"), K::Integer}};
    return f;
}

// Mail passes true and Post passes false, so only mail items have To, CC and BCC.
QList<FieldDef> mailFields(bool withRecipients)
{
    QList<FieldDef> f = commonFields();
    f += {{QStringLiteral("SenderName"), K::Text}, {QStringLiteral("SenderEmailAddress"), K::Text},
          {QStringLiteral("SentOn"), K::Date}, {QStringLiteral("ReceivedTime"), K::Date},
          {QStringLiteral("UnRead"), K::Bool}, {QStringLiteral("ConversationTopic"), K::Text}};
    if (withRecipients)
        f += texts({"To", "CC", "BCC"});
    return f;
}

QList<FieldDef> noteFields()
{
    QList<FieldDef> f = commonFields();
    f += {{QStringLiteral("Color"), K::Integer}, {QStringLiteral("Height"), K::Integer},
          {QStringLiteral("Width"), K::Integer}, {QStringLiteral("Left"), K::Integer},
          {QStringLiteral("Top"), K::Integer}};
    return f;
}

QList<FieldDef> journalFields()
{
    QList<FieldDef> f = commonFields();
    f += {{QStringLiteral("Start"), K::Date}, {QStringLiteral("End"), K::Date},
          {QStringLiteral("Duration"), K::Integer}, {QStringLiteral("Type"), K::Text},
          {QStringLiteral("ContactNames"), K::Text}};
    return f;
}

QList<FieldDef> distListFields()
{
    QList<FieldDef> f = commonFields();
    f += {{QStringLiteral("DLName"), K::Text}, {QStringLiteral("MemberCount"), K::Integer},
          {QStringLiteral("Members"), K::Text}};
    return f;
}

// Built once by registry(); each schema is allocated in add() and held by pointer in byClass.
struct Registry
{
    QHash<int, ItemSchema *> byClass;
    QHash<QString, QString> canonical; // folded name -> canonical spelling
    QHash<QString, FieldKind> kinds;   // folded name -> kind

    Registry()
    {
        add(itemclass::Contact, contactFields());
        add(itemclass::Appointment, appointmentFields());
        add(itemclass::Task, taskFields());
        add(itemclass::Mail, mailFields(true));
        add(itemclass::Post, mailFields(false));
        add(itemclass::Note, noteFields());
        add(itemclass::Journal, journalFields());
        add(itemclass::DistList, distListFields());
    }
    void add(int cls, QList<FieldDef> fields)
    {
        // A name that several classes share ("Start", "IsRecurring", "Duration", ...) is inserted
        // again, and the class added last wins. The shown lists give such names the same kind each
        // time, so the result does not depend on the order of add() calls.
        for (const FieldDef &f : fields)
        {
            canonical.insert(f.name.toCaseFolded(), f.name);
            kinds.insert(f.name.toCaseFolded(), f.kind);
        }
        byClass.insert(cls, new ItemSchema(cls, std::move(fields)));
    }
};

const Registry &registry()
{
    // A function-local static: it is built on first use, and C++ runs that first initialisation
    // once even when several threads reach it together.
    static const Registry r;
    return r;
}

} // namespace

ItemSchema::ItemSchema(int itemClass, QList<FieldDef> fields)
    : m_class(itemClass), m_fields(std::move(fields))
{
    // Without the reserve, a push_back that grows the vector moves its strings. Short strings keep
    // their bytes inside the object, so the string_view keys of m_byUtf8 would be left pointing at
    // old memory.
    m_utf8Names.reserve(m_fields.size()); // the views below must not move
    // Sparse buckets: a look-up mostly meets only the name it looks for.
    m_byName.max_load_factor(0.25f);
    for (int i = 0; i < m_fields.size(); ++i) {
        // The key views the QString stored in m_fields, so m_fields must not be changed after this
        // loop.
        m_byName.emplace(QStringView(m_fields[i].name), i);
        m_utf8Names.push_back(m_fields[i].name.toStdString());
        m_byUtf8.emplace(m_utf8Names.back(), i);
    }
}

namespace {

// A unit as a case-insensitive comparison folds it; ASCII, all that field
// names hold, without the Unicode tables.
char16_t foldedUnit(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII fast path: 'F' (0x46) becomes 'f' (0x66) by adding 32, and every other unit below 0x80
    // is kept as it is. Units from 0x80 up go through Qt's case folding.
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    return char16_t(QChar::toCaseFolded(char32_t(u)));
}

} // namespace

size_t ItemSchema::FoldedHash::operator()(QStringView v) const noexcept
{
    // Field names differ in length or at their first, middle or last letter
    // but for a few (Email1Address, Email2Address, ...), which the equality
    // test tells apart. Hashing only those is far cheaper than every unit,
    // and names equal but for case still meet.
    if (v.isEmpty())
        return 0;
    // Mixes the length with three folded units. "Subject" (size 7) hashes 's', 'j' and 't' at
    // indices 0, 3 and 6, so "SUBJECT" lands in the same bucket.
    size_t h = size_t(v.size());
    // For a one-unit name, all three indices are 0.
    for (const qsizetype i : {qsizetype(0), v.size() / 2, v.size() - 1})
        h = h * 1099511628211ull + foldedUnit(v[i]);
    return h;
}

// Names of different length are never equal, so the size test rejects most bucket neighbours
// before any letters are compared.
bool ItemSchema::FoldedEqual::operator()(QStringView a, QStringView b) const noexcept
{
    // Mostly the canonical spelling: compared whole first, which is cheaper.
    return a.size() == b.size() && (a == b || equalsIgnoringCase(a, b));
}

// Hashes with FoldedHash and compares with FoldedEqual, so any letter case of a field name finds
// it.
int ItemSchema::indexOf(QStringView name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? -1 : it->second;
}

int ItemSchema::indexOfUtf8(std::string_view name) const
{
    const auto it = m_byUtf8.find(name);
    // The exact-bytes map is case-sensitive. "FullName" hits it directly. "fullname" misses, is
    // decoded into a new QString and is found through the case-ignoring map. The result is -1 only
    // when both miss.
    return it == m_byUtf8.end() ? indexOf(QString::fromUtf8(name.data(), qsizetype(name.size()))) : it->second;
}

const ItemSchema &ItemSchema::forClass(int itemClass)
{
    // QHash::value gives nullptr for a number with no schema, such as 0 or any number outside
    // itemclass.
    const ItemSchema *s = registry().byClass.value(itemClass);
    if (!s)
        throw PlatformError(errors::kInvalidArgument,
                            QStringLiteral("Unbekannte Elementklasse %1.").arg(itemClass));
    return *s;
}

bool ItemSchema::isItemClass(int itemClass)
{
    return registry().byClass.contains(itemClass);
}

QString canonicalFieldName(QStringView name)
{
    // Folds the whole name, the same way the registry keyed it; an unknown name gives QHash's
    // default, an empty QString.
    return registry().canonical.value(name.toString().toCaseFolded());
}

FieldKind kindOfField(QStringView name)
{
    // A name that no class defines reads as Text, the default given here.
    return registry().kinds.value(name.toString().toCaseFolded(), FieldKind::Text);
}

} // namespace kw::mailstore
