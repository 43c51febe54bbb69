/*
 * Builds a synthetic mail profile as a JSON tree: one store whose folders hold German-language
 * mails, appointments, contacts, tasks, notes and journal entries. Every random value comes from
 * the one Gen made from o.seed, so the order of calls in generate decides which value each field
 * receives, and reordering any step shifts all later values. makeItems asks a per-kind field maker
 * for each item or copies an earlier one as a duplicate, and item wraps the fields with class,
 * message class, id and creation time. withCustomClass then relabels an even share of items, and
 * addAttachments hangs text or size-and-seed attachments on the mails.
 */
#include "SyntheticProfile.h"
#include "Gen.h"
#include "MessyPhones.h"

#include <QJsonArray>
#include <QStringList>

namespace kw::profilegen {

namespace {

// Some given names contain a blank ("Hans Peter"), which setSplitName splits into separate parts
// and the e-mail address removes.
const QStringList kFirstMale = {"Hans", "Peter", "Klaus", "Jürgen", "Stefan", "Thomas", "Michael",
                                "Andreas", "Wolfgang", "Lukas", "Maximilian", "Jörg", "Urs",
                                "Reto", "Franz", "Josef", "Karl-Heinz", "Hans Peter", "Matthias"};
const QStringList kFirstFemale = {"Anna", "Maria", "Ursula", "Sabine", "Petra", "Monika", "Julia",
                                  "Katharina", "Erika", "Brigitte", "Sophie", "Lea", "Verena",
                                  "Regula", "Anne-Marie", "Gisela", "Jutta", "Heike"};
const QStringList kLast = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer",
                           "Wagner", "Becker", "Schulz", "Hoffmann", "Huber", "Gruber", "Bauer",
                           "Pichler", "Steiner", "Moser", "Keller", "Meier", "Brunner",
                           "Baumann", "Frei", "Zimmermann", "Köhler", "Weiß", "Groß",
                           "von Stetten", "Müller-Lüdenscheidt", "de Vries", "Schäfer"};
// The four empty entries make "no title" the most frequent pick; addMessyName takes mid(4) to draw
// only the seven real titles.
const QStringList kTitles = {"", "", "", "", "Dr.", "Prof.", "Prof. Dr.", "Dipl.-Ing.", "Mag.",
                             "Dr. med.", "Ing."};
// Six empty entries make "no suffix" most frequent; mid(6) leaves only the four real suffixes.
const QStringList kSuffixes = {"", "", "", "", "", "", "jun.", "sen.", "MBA", "M.A."};
const QStringList kCompanySuffixes = {"GmbH", "AG", "KG", "GmbH & Co. KG", "OHG", "e.K.", "Ges.m.b.H."};
const QStringList kCompanyWords = {"Bau", "Technik", "Logistik", "Consulting", "Elektro", "Software",
                                   "Druck", "Holz", "Metall", "Medien", "Versand", "Immobilien"};
const QStringList kStreets = {"Hauptstraße", "Bahnhofstr.", "Schulweg", "Lindenallee", "Gartenstraße",
                              "Kirchgasse", "Mariahilfer Straße", "Bahnhofstrasse", "Dorfstrasse",
                              "Am Markt", "Goethestraße", "Ringstraße"};

// Each place is handed whole to the phone makers and to addAddress, so one contact's numbers and
// address come from the same city.
const Place kPlaces[] = {
    {"Deutschland", "München", "80331", "89", "49"}, {"Deutschland", "Berlin", "10115", "30", "49"},
    {"Deutschland", "Hamburg", "20095", "40", "49"}, {"Deutschland", "Köln", "50667", "221", "49"},
    {"Deutschland", "Stuttgart", "70173", "711", "49"}, {"Österreich", "Wien", "1010", "1", "43"},
    {"Österreich", "Graz", "8010", "316", "43"},     {"Österreich", "Linz", "4020", "732", "43"},
    {"Schweiz", "Zürich", "8001", "44", "41"},       {"Schweiz", "Bern", "3011", "31", "41"},
    {"Schweiz", "Basel", "4051", "61", "41"},
};
// An empty variant leaves the country out of both the country field and the joined address.
const QStringList kCountryVariants = {"", "D", "A", "CH"}; // appended as messy alternatives

const QStringList kSubjects = {"Besprechung", "Projektstatus", "Angebot", "Rechnung", "Termin",
                               "Rückfrage", "Protokoll", "Urlaubsplanung", "Jahresgespräch",
                               "Kundenbesuch", "Schulung", "Lieferung"};

// The id and creation time are drawn after the fields, so they use later generator draws than the
// fields themselves.
QJsonObject item(Gen &g, int cls, const QString &messageClass, const QJsonObject &fields)
{
    return {{"class", cls}, {"messageClass", messageClass}, {"entryId", g.id(24)},
            {"creationTime", g.date(g.moment())}, {"fields", fields}};
}

// The parts as an import that knows no titles or salutations leaves them:
// the first word the first name, the last the last name, the rest between.
void setSplitName(QJsonObject &f, const QString &fullName)
{
    // simplified() collapses stray and leading blanks first, so "  Hans   Müller " yields exactly
    // two words.
    const QStringList w = fullName.simplified().split(u' ', Qt::SkipEmptyParts);
    // An empty or all-blank name sets no field at all.
    if (w.isEmpty())
        return;
    f["FirstName"] = w.first();
    if (w.size() > 1)
        f["LastName"] = w.last();
    // Example: "Herr Dr. Hans Müller" gives FirstName "Herr", LastName "Müller" and MiddleName
    // "Dr. Hans"; a single word sets only FirstName.
    if (w.size() > 2)
        f["MiddleName"] = w.mid(1, w.size() - 2).join(u' ');
}

// Names, written as people enter them: sometimes only the full name, split
// at blanks by the import that brought it.
void addName(Gen &g, QJsonObject &f, const QString &first, const QString &last, bool female)
{
    // Title and suffix are drawn before the branch below, so the same draws happen whichever form
    // of the name is stored.
    const QString title = g.pick(kTitles);
    const QString suffix = g.pick(kSuffixes);
    QStringList full;
    if (g.chance(30))
        full << (female ? QStringLiteral("Frau") : QStringLiteral("Herr"));
    for (const QString &part : {title, first, last, suffix})
        if (!part.isEmpty())
            full << part;
    f["FullName"] = full.join(u' ');
    // In 80% of cases the clean parts are stored; otherwise the split of FullName puts any
    // salutation or title into FirstName or MiddleName.
    if (g.chance(80)) {
        f["FirstName"] = first;
        f["LastName"] = last;
        if (!title.isEmpty())
            f["Title"] = title;
        if (!suffix.isEmpty())
            f["Suffix"] = suffix;
    } else {
        setSplitName(f, f["FullName"].toString());
    }
    // FileAs always uses the clean last and first name, even when the stored parts came from
    // splitting.
    f["FileAs"] = QStringLiteral("%1, %2").arg(last, first);
}

void addAddress(Gen &g, QJsonObject &f, const Place &place)
{
    // House numbers run from 1 to 120.
    const QString street = QStringLiteral("%1 %2").arg(g.pick(kStreets)).arg(1 + g.below(120));
    // One address in five swaps the full country name for a short or empty variant.
    const QString country = g.chance(80) ? QString::fromUtf8(place.country) : g.pick(kCountryVariants);
    // The prefix picks which family of keys (Business… or Home…) receives the address.
    const QString prefix = g.chance(70) ? QStringLiteral("Business") : QStringLiteral("Home");
    const QString postal = QString::fromLatin1(place.postal);
    const QString city = QString::fromUtf8(place.city);
    f[prefix + QStringLiteral("AddressStreet")] = street;
    f[prefix + QStringLiteral("AddressPostalCode")] = postal;
    f[prefix + QStringLiteral("AddressCity")] = city;
    QStringList lines{street, postal + u' ' + city};
    if (!country.isEmpty()) {
        f[prefix + QStringLiteral("AddressCountry")] = country;
        lines << country;
    }
    // Example: "Hauptstraße 5\r\n80331 München\r\nDeutschland"; without a country only two lines
    // are joined.
    f[prefix + QStringLiteral("Address")] = lines.join(QStringLiteral("\r\n"));
}

// Full names as imports and hurried typing leave them, in turn: capitals,
// "Nachname, Vorname", stray blanks, couples, salutation with titles, and a
// company in the name field. The parts are split at blanks, as an import does.
// Returns true for the company form, which leaves the company field empty.
bool addMessyName(Gen &g, QJsonObject &f, const QString &first, const QString &last, bool female, int form)
{
    static const QStringList kPartners = {"Grete", "Anna", "Peter", "Klaus", "Maria"};
    QString full;
    // The caller passes an incrementing counter, so consecutive contacts cycle through the six
    // forms in turn.
    switch (form % 6) {
    case 0: full = QStringLiteral("%1 %2").arg(first, last).toUpper(); break;
    case 1: full = QStringLiteral("%1, %2").arg(last, first); break;
    // The stray blanks stay in FullName, while setSplitName and FileAs see them collapsed.
    case 2: full = QStringLiteral("  %1   %2 ").arg(first, last); break;
    // A couple splits as FirstName first, LastName last and MiddleName "& Partner".
    case 3: full = QStringLiteral("%1 & %2 %3").arg(first, g.pick(kPartners), last); break;
    case 4: {
        // Only real titles and suffixes are drawn here, so all five slots of the pattern are
        // filled.
        const QString title = g.pick(kTitles.mid(4));
        full = QStringLiteral("%1 %2 %3 %4 %5").arg(female ? QStringLiteral("Frau") : QStringLiteral("Herr"), title,
                                                    first, last, g.pick(kSuffixes.mid(6)));
        break;
    }
    // A company form splits oddly: "Müller Bau GmbH & Co. KG" gives FirstName "Müller", LastName
    // "KG" and MiddleName "Bau GmbH & Co.".
    default: {
        const QString word = g.pick(kCompanyWords);
        full = QStringLiteral("%1 %2 %3").arg(last, word, g.pick(kCompanySuffixes));
    }
    }
    f["FullName"] = full;
    setSplitName(f, full);
    f["FileAs"] = full.simplified();
    // Only form 5 is the company form; the caller then skips CompanyName.
    return form % 6 == 5;
}

// Callable that makes one contact per call; its counters persist between calls on the same object,
// and it holds references to g and o, so it must not outlive them.
struct ContactMaker
{
    Gen &g;
    const Options &o;
    // Kept across contacts and handed to fillPhoneFields on every call.
    qint64 phoneSerial = 0;
    int nameForm = 0;

    void usualPhones(QJsonObject &f, const Place &place)
    {
        // A business number is always set; mobile, home and fax numbers appear only by chance.
        f["BusinessTelephoneNumber"] = g.phone(place, false);
        if (g.chance(60))
            f["MobileTelephoneNumber"] = g.phone(place, true);
        if (g.chance(40))
            f["HomeTelephoneNumber"] = g.phone(place, false);
        if (g.chance(35))
            f["BusinessFaxNumber"] = (g.chance(30) ? QStringLiteral("Fax: ") : QString()) + g.phone(place, false);
    }

    QJsonObject operator()()
    {
        const bool female = g.chance(50);
        const QString first = g.pick(female ? kFirstFemale : kFirstMale);
        const QString last = g.pick(kLast);
        // The place is drawn once, so phones and address agree.
        const Place &place = kPlaces[g.below(int(std::size(kPlaces)))];
        QJsonObject f;
        bool company = false;
        if (o.messyNames)
            company = addMessyName(g, f, first, last, female, nameForm++);
        else
            addName(g, f, first, last, female);
        if (!company && g.chance(60))
            f["CompanyName"] = QStringLiteral("%1 %2 %3").arg(g.pick(kLast), g.pick(kCompanyWords), g.pick(kCompanySuffixes));
        // A positive phoneFields replaces the usual set of phones with fillPhoneFields output.
        if (o.phoneFields > 0)
            fillPhoneFields(g, f, place, o.phoneFields, phoneSerial);
        else
            usualPhones(f, place);
        addAddress(g, f, place);
        // Built from the clean parts, lowercased with blanks removed: "von Stetten" gives
        // "vonstetten"; hyphens and umlauts stay.
        f["Email1Address"] = QStringLiteral("%1.%2@example.org").arg(first.toLower().remove(u' '), last.toLower().remove(u' '));
        return f;
    }
};

// A copy of an earlier item's fields, sometimes with a number written anew.
QJsonObject duplicateOf(Gen &g, const QJsonObject &original)
{
    // The copy keeps every field; only the business number may lose its blanks, which still leaves
    // a near-duplicate.
    QJsonObject f = original;
    if (f.contains("BusinessTelephoneNumber") && g.chance(40))
        f["BusinessTelephoneNumber"] = f["BusinessTelephoneNumber"].toString().remove(u' ');
    return f;
}

QJsonArray makeItems(Gen &g, int count, int dupPercent, int cls, const QString &messageClass,
                     const std::function<QJsonObject()> &fields)
{
    QJsonArray out;
    QList<QJsonObject> made;
    for (int i = 0; i < count; ++i) {
        // The first item can never be a duplicate, and duplicates join `made`, so a copy can
        // itself be copied later.
        const bool dup = !made.isEmpty() && g.chance(dupPercent);
        // A duplicate still goes through item, so it gets a fresh entry id and creation time.
        const QJsonObject f = dup ? duplicateOf(g, made[g.below(int(made.size()))]) : fields();
        made.append(f);
        out.append(item(g, cls, messageClass, f));
    }
    return out;
}

QJsonObject appointmentFields(Gen &g)
{
    const QDateTime start = g.moment();
    const bool allDay = g.chance(20);
    // Timed appointments start between 8:00 and 17:30 on the hour or half hour; all-day ones start
    // at midnight.
    const QDateTime s = allDay ? QDateTime(start.date(), QTime(0, 0)) : QDateTime(start.date(), QTime(8 + g.below(10), g.chance(50) ? 0 : 30));
    // All-day events end a day later; others last 30 to 180 minutes in steps of 30.
    const QDateTime e = allDay ? s.addDays(1) : s.addSecs(1800 * (1 + g.below(6)));
    QJsonObject f{{"Subject", g.pick(kSubjects)}, {"Start", g.date(s)}, {"End", g.date(e)},
                  {"Location", g.chance(50) ? QStringLiteral("Besprechungsraum %1").arg(1 + g.below(5)) : QString()}};
    if (allDay)
        f["AllDayEvent"] = true;
    f["BusyStatus"] = allDay ? 0 : 2;
    if (g.chance(30))
        f["Body"] = QStringLiteral("Bitte Unterlagen mitbringen.");
    return f;
}

QJsonObject taskFields(Gen &g)
{
    const QDateTime start = g.moment();
    // Task dates are plain "dd.MM.yyyy" strings rather than g.date output; the due date lies 0 to
    // 29 days after the start.
    QJsonObject f{{"Subject", g.pick(kSubjects) + QStringLiteral(" vorbereiten")},
                  {"StartDate", start.toString(QStringLiteral("dd.MM.yyyy"))},
                  {"DueDate", start.addDays(g.below(30)).toString(QStringLiteral("dd.MM.yyyy"))},
                  {"Owner", QStringLiteral("%1 %2").arg(g.pick(kFirstFemale), g.pick(kLast))}};
    if (g.chance(30))
        f["Body"] = QStringLiteral("Rücksprache mit der Buchhaltung.");
    return f;
}

QJsonObject mailFields(Gen &g)
{
    const QDateTime sent = g.moment();
    // Receipt follows sending by 30 to 629 seconds.
    return {{"Subject", QStringLiteral("%1 %2").arg(g.pick(kSubjects)).arg(1 + g.below(400))},
            {"Body", QStringLiteral("Sehr geehrte Damen und Herren,\r\nanbei die Unterlagen.\r\nMit freundlichen Grüßen")},
            {"SenderName", QStringLiteral("%1 %2").arg(g.pick(kFirstMale), g.pick(kLast))},
            {"To", QStringLiteral("%1 %2").arg(g.pick(kFirstFemale), g.pick(kLast))},
            {"SentOn", g.date(sent)}, {"ReceivedTime", g.date(sent.addSecs(30 + g.below(600)))}};
}

QJsonObject journalFields(Gen &g)
{
    return {{"Subject", QStringLiteral("Telefonat mit %1").arg(g.pick(kLast))},
            {"Start", g.date(g.moment())}, {"Duration", 5 * (1 + g.below(12))},
            {"Type", QStringLiteral("Telefonanruf")}};
}

QJsonArray mailAttachments(Gen &g)
{
    QJsonArray out;
    // Zero to three attachments, so some mails get none and the key is left out.
    const int n = g.below(4);
    for (int i = 0; i < n; ++i) {
        const QString name = g.chance(50) ? QStringLiteral("Angebot %1.txt").arg(1 + g.below(50))
                                          : QStringLiteral("Protokoll.txt");
        out.append(QJsonObject{{"fileName", name}, {"type", 1},
                               {"text", QStringLiteral("Inhalt %1\n").arg(g.digits(1 + g.below(6))).repeated(1 + g.below(40))}});
    }
    return out;
}

// Attachments whose contents the fixture reader makes from size and seed.
QJsonArray generatedAttachments(Gen &g, const Options &o)
{
    static const QStringList kExtensions = {"pdf", "docx", "xlsx", "jpg", "zip"};
    QJsonArray out;
    // Exactly attachmentsPerMail recipes per mail; zero gives an empty array, which the caller
    // does not store.
    for (int i = 0; i < o.attachmentsPerMail; ++i) {
        const QString name = QStringLiteral("Anlage %1.%2").arg(i + 1).arg(g.pick(kExtensions));
        const qint64 size = g.between(o.attachmentMin, o.attachmentMax);
        const QJsonObject recipe{{"size", size}, {"seed", qint64(g.word())}};
        out.append(QJsonObject{{"fileName", name}, {"type", 1}, {"generate", recipe}});
    }
    return out;
}

void addAttachments(Gen &g, const Options &o, QJsonArray &mails)
{
    for (int i = 0; i < mails.size(); ++i) {
        QJsonObject m = mails[i].toObject();
        // A negative attachmentsPerMail selects the small inline text attachments instead of
        // size-and-seed recipes.
        const QJsonArray atts = o.attachmentsPerMail < 0 ? mailAttachments(g) : generatedAttachments(g, o);
        if (!atts.isEmpty())
            m["attachments"] = atts;
        // The object is edited as a copy and written back, because the array element cannot be
        // changed in place.
        mails[i] = m;
    }
}

// Gives `percent` of the items a class of their own, spread evenly, so that
// n items hold exactly n * percent / 100 (rounded down) of them.
QJsonArray withCustomClass(QJsonArray items, int percent, const QString &messageClass)
{
    for (qint64 i = 0; i < items.size(); ++i) {
        // An item is marked when the running count floor((i+1)·p/100) steps up. With p = 25 and 8
        // items, indexes 3 and 7 are marked, giving 2 = 8·25/100. qint64 keeps the product from
        // overflowing.
        if ((i + 1) * percent / 100 == i * percent / 100)
            continue;
        // The array is taken by value, so the caller's array stays unchanged.
        QJsonObject o = items[i].toObject();
        o["messageClass"] = messageClass;
        items[i] = o;
    }
    return items;
}

// Draws one id per folder even when it has no items; an empty item list leaves out the "items"
// key.
QJsonObject folder(const char *name, const char *cls, const char *mc, int number, Gen &g,
                   const QJsonArray &items = {})
{
    QJsonObject f{{"name", QString::fromUtf8(name)}, {"entryId", g.id(24)},
                  {"containerClass", QString::fromLatin1(cls)},
                  {"defaultMessageClass", QString::fromLatin1(mc)}, {"defaultFolder", number}};
    if (!items.isEmpty())
        f["items"] = items;
    return f;
}

} // namespace

QJsonObject generate(const Options &o)
{
    Gen g(o.seed);
    const int dup = o.duplicatePercent;
    const int custom = o.customClassPercent;
    // The mail array gets its attachments before it is split into folders, because withCustomClass
    // copies it.
    QJsonArray mails = makeItems(g, o.mails, dup, 43, "IPM.Note", [&] { return mailFields(g); });
    addAttachments(g, o, mails);
    QJsonArray folders;
    folders.append(folder("Posteingang", "IPF.Note", "IPM.Note", 6, g, withCustomClass(mails, custom, "IPM.Note.Rechnung")));
    // These folders stay empty but still draw an entry id each, which shifts the later draws.
    folders.append(folder("Postausgang", "IPF.Note", "IPM.Note", 4, g));
    folders.append(folder("Gesendete Objekte", "IPF.Note", "IPM.Note", 5, g));
    folders.append(folder("Gelöschte Objekte", "IPF.Note", "IPM.Note", 3, g));
    folders.append(folder("Entwürfe", "IPF.Note", "IPM.Note", 16, g));
    const QJsonArray appointments = makeItems(g, o.appointments, dup, 26, "IPM.Appointment", [&] { return appointmentFields(g); });
    folders.append(folder("Kalender", "IPF.Appointment", "IPM.Appointment", 9, g,
                          withCustomClass(appointments, custom, "IPM.Appointment.Kundentermin")));
    // A fresh ContactMaker is built here, so nameForm starts at 0 and the name forms cycle from
    // the first contact.
    folders.append(folder("Kontakte", "IPF.Contact", "IPM.Contact", 10, g,
                          makeItems(g, o.contacts, dup, 40, "IPM.Contact", ContactMaker{g, o})));
    const QJsonArray tasks = makeItems(g, o.tasks, dup, 48, "IPM.Task", [&] { return taskFields(g); });
    folders.append(folder("Aufgaben", "IPF.Task", "IPM.Task", 13, g, withCustomClass(tasks, custom, "IPM.Task.Projekt")));
    folders.append(folder("Notizen", "IPF.StickyNote", "IPM.StickyNote", 12, g,
                          makeItems(g, o.notes, dup, 44, "IPM.StickyNote", [&] {
                              return QJsonObject{{"Body", QStringLiteral("Rückruf %1").arg(g.pick(kLast))}, {"Color", g.below(5)}};
                          })));
    const QJsonArray journal = makeItems(g, o.journal, dup, 42, "IPM.Activity", [&] { return journalFields(g); });
    folders.append(folder("Journal", "IPF.Journal", "IPM.Activity", 11, g,
                          withCustomClass(journal, custom, "IPM.Activity.Telefonat")));
    // The store ids are drawn last, after every folder and item.
    QJsonObject store{{"name", QStringLiteral("Persönliche Ordner")}, {"storeId", g.id(32)},
                      {"entryId", g.id(24)}, {"folders", folders}};
    return {{"stores", QJsonArray{store}}};
}

} // namespace kw::profilegen
