/*
 * Shows any mail store item as a read-only window with a two-column table of German field labels
 * and their values. fieldLabel turns property names into labels through a hash built once from the
 * tables below. itemWindowRows always starts with three fixed rows, then adds each schema field
 * whose text differs from its kind's default text. showItemWindow builds and shows an ItemWindow
 * that frees itself when closed. installItemWindow makes this the Inspector's display hook, so
 * items passed to that hook open here.
 */
#include "platform/ui/ItemWindow.h"

#include "platform/mailstore/FieldValues.h"
#include "platform/mailstore/Item.h"
#include "platform/ui/WidgetBuild.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kw::ui {

namespace {

// The labels of the item forms; an address part is named after its address
// below ("Straße geschäftlich").
constexpr const char *kLabels[][2] = {
    {"MessageClass", "Nachrichtenklasse"}, {"EntryID", "Eintrags-ID"}, {"CreationTime", "Erstellt"},
    {"Subject", "Betreff"}, {"Body", "Text"}, {"Categories", "Kategorien"}, {"Companies", "Firmen"},
    {"Mileage", "Reisekilometer"}, {"BillingInformation", "Abrechnungsinformationen"},
    {"FullName", "Name"}, {"Title", "Anrede"}, {"FirstName", "Vorname"},
    {"MiddleName", "Weitere Vornamen"}, {"LastName", "Nachname"}, {"Suffix", "Namenszusatz"},
    {"FileAs", "Speichern unter"}, {"CompanyName", "Firma"}, {"Department", "Abteilung"},
    {"JobTitle", "Position"}, {"Profession", "Beruf"}, {"OfficeLocation", "Büro"},
    {"ManagerName", "Name des Vorgesetzten"}, {"AssistantName", "Name des Assistenten"},
    {"NickName", "Spitzname"}, {"Initials", "Initialen"}, {"Spouse", "Partner"}, {"Children", "Kinder"},
    {"Hobby", "Hobbys"}, {"ReferredBy", "Empfohlen von"}, {"Account", "Konto"},
    {"CustomerID", "Kundennummer"}, {"GovernmentIDNumber", "Ausweisnummer"},
    {"OrganizationalIDNumber", "Organisationsnummer"}, {"ComputerNetworkName", "Computername"},
    {"FTPSite", "FTP-Site"}, {"IMAddress", "Chatadresse"},
    {"InternetFreeBusyAddress", "Adresse für Frei/Gebucht"}, {"WebPage", "Webseite"},
    {"BusinessHomePage", "Homepage geschäftlich"}, {"PersonalHomePage", "Homepage privat"},
    {"User1", "Benutzerfeld 1"}, {"User2", "Benutzerfeld 2"}, {"User3", "Benutzerfeld 3"},
    {"User4", "Benutzerfeld 4"}, {"Language", "Sprache"}, {"Gender", "Geschlecht"},
    {"Email1Address", "E-Mail"}, {"Email2Address", "E-Mail 2"}, {"Email3Address", "E-Mail 3"},
    {"Email1AddressType", "E-Mail-Typ"}, {"Email2AddressType", "E-Mail-Typ 2"},
    {"Email3AddressType", "E-Mail-Typ 3"}, {"Email1DisplayName", "Anzeigen als"},
    {"Email2DisplayName", "Anzeigen als (E-Mail 2)"}, {"Email3DisplayName", "Anzeigen als (E-Mail 3)"},
    {"BusinessTelephoneNumber", "Telefon geschäftlich"}, {"BusinessFaxNumber", "Fax geschäftlich"},
    {"HomeFaxNumber", "Fax privat"}, {"HomeTelephoneNumber", "Telefon privat"},
    {"MobileTelephoneNumber", "Mobiltelefon"}, {"AssistantTelephoneNumber", "Telefon Assistent"},
    {"Business2TelephoneNumber", "Telefon geschäftlich 2"}, {"CallbackTelephoneNumber", "Rückmeldung"},
    {"CarTelephoneNumber", "Autotelefon"}, {"CompanyMainTelephoneNumber", "Telefon Firma"},
    {"Home2TelephoneNumber", "Telefon privat 2"}, {"ISDNNumber", "ISDN"},
    {"OtherFaxNumber", "Weiteres Fax"}, {"OtherTelephoneNumber", "Weiteres Telefon"},
    {"PagerNumber", "Pager"}, {"PrimaryTelephoneNumber", "Haupttelefon"},
    {"RadioTelephoneNumber", "Funkruf"}, {"TelexNumber", "Telex"}, {"TTYTDDTelephoneNumber", "Texttelefon"},
    {"Birthday", "Geburtstag"}, {"Anniversary", "Jahrestag"},
    {"Start", "Beginn"}, {"End", "Ende"}, {"AllDayEvent", "Ganztägig"},
    {"BusyStatus", "Zeitspanne zeigen als"}, {"Location", "Ort"}, {"ReminderSet", "Erinnerung"},
    {"ReminderMinutesBeforeStart", "Erinnerung (Minuten vorher)"}, {"IsRecurring", "Serie"},
    {"Duration", "Dauer"}, {"Organizer", "Organisator"}, {"RequiredAttendees", "Erforderliche Teilnehmer"},
    {"OptionalAttendees", "Optionale Teilnehmer"},
    {"StartDate", "Beginnt am"}, {"DueDate", "Fällig am"}, {"DateCompleted", "Erledigt am"},
    {"Owner", "Besitzer"}, {"Role", "Rolle"}, {"ContactNames", "Kontakte"}, {"Status", "Status"},
    {"PercentComplete", "% erledigt"}, {"Complete", "Erledigt"}, {"TotalWork", "Gesamtaufwand"},
    {"ActualWork", "Ist-Aufwand"},
    {"SenderName", "Von"}, {"SenderEmailAddress", "Absenderadresse"}, {"SentOn", "Gesendet"},
    {"ReceivedTime", "Erhalten"}, {"UnRead", "Ungelesen"}, {"ConversationTopic", "Unterhaltung"},
    {"To", "An"}, {"CC", "Cc"}, {"BCC", "Bcc"},
    {"Color", "Farbe"}, {"Height", "Höhe"}, {"Width", "Breite"}, {"Left", "Links"}, {"Top", "Oben"},
    {"Type", "Eintragstyp"}, {"DLName", "Name"}, {"MemberCount", "Anzahl Mitglieder"},
    {"Members", "Mitglieder"},
};

// The three address kinds; buildLabels pairs each with every part below.
constexpr const char *kAddresses[][2] = {
    {"BusinessAddress", "geschäftlich"}, {"HomeAddress", "privat"}, {"OtherAddress", "weitere"}};
// The empty part stands for the whole address, so "BusinessAddress" + "" gives the key
// "BusinessAddress" and the label "Adresse geschäftlich".
constexpr const char *kAddressParts[][2] = {
    {"", "Adresse"}, {"Street", "Straße"}, {"PostalCode", "Postleitzahl"}, {"City", "Ort"},
    {"State", "Bundesland"}, {"Country", "Land"}, {"PostOfficeBox", "Postfach"}};

// Fills the plain table first, then the 3 × 7 = 21 address labels, where the key is address + part
// and the label is part label, space, address label. For example, "HomeAddress" + "City" gives
// "HomeAddressCity" → "Ort privat". QHash::insert replaces an existing key, so if a key appeared
// in both places, the address entry would win because it comes later.
QHash<QString, QString> buildLabels()
{
    QHash<QString, QString> labels;
    // Keys are plain ASCII property names, so Latin-1 is enough; labels need UTF-8 for their
    // umlauts.
    for (const auto &row : kLabels)
        labels.insert(QString::fromLatin1(row[0]), QString::fromUtf8(row[1]));
    for (const auto &address : kAddresses)
        for (const auto &part : kAddressParts)
            labels.insert(QString::fromLatin1(address[0]) + QString::fromLatin1(part[0]),
                          QString::fromUtf8(part[1]) + u' ' + QString::fromUtf8(address[1]));
    return labels;
}

// A top-level window with no parent; WA_DeleteOnClose frees it on close, so nothing else has to
// own or delete it.
class ItemWindow : public QWidget
{
public:
    explicit ItemWindow(const mailstore::Item &item)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        // The help viewer names a window's page after its objectName, so this name also selects
        // the inspector's help page.
        build::named(this, "ItemInspector");
        setWindowTitle(itemWindowTitle(item));
        auto *layout = new QVBoxLayout(this);
        // The rows are gathered before the table is made, so the table is created with its final
        // row count.
        layout->addWidget(fieldTable(itemWindowRows(item)));
        resize(560, 520);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only a bare Escape closes the window; with any modifier held, the key goes on to
        // QWidget's own handling.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(event);
    }

private:
    // Labels take the width they need; values wrap in the rest and the
    // table scrolls, so nothing is cut short with "...".
    QTableWidget *fieldTable(const QList<QPair<QString, QString>> &rows)
    {
        // Creating the table with rows.size() rows and 2 columns up front lets the loop fill the
        // cells with setItem instead of inserting rows.
        auto *table = build::named(new QTableWidget(int(rows.size()), 2, this), "tblFields");
        table->setHorizontalHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Wert")});
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setTextElideMode(Qt::ElideNone);
        table->setWordWrap(true);
        // Rows can grow tall from wrapped text, and per-pixel scrolling keeps a row taller than
        // the view from jumping past in one step.
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        table->verticalHeader()->hide();
        // Row heights follow their contents, so every line of a wrapped value stays visible.
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        // Label and value of each row sit top-left, so a short label stays level with the first
        // line of a long wrapped value.
        for (int r = 0; r < rows.size(); ++r) {
            auto *label = new QTableWidgetItem(rows[r].first);
            label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            table->setItem(r, 0, label);
            auto *value = new QTableWidgetItem(rows[r].second);
            value->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            table->setItem(r, 1, value);
        }
        return table;
    }
};

} // namespace

// The hash is built on the first call and kept for later calls. A name without an entry comes back
// unchanged; for example, "NetMeetingAlias" has no label and is shown as it is.
QString fieldLabel(const QString &fieldName)
{
    static const QHash<QString, QString> labels = buildLabels();
    return labels.value(fieldName, fieldName);
}

// Contacts try FullName, then FileAs, then Subject; every other item tries Subject only. The first
// candidate that is not blank after trimming wins and is returned untrimmed. For example, a
// contact with an empty FullName and FileAs "Muster, Anna" is titled "Muster, Anna". If every
// candidate is blank, the message class is the title.
QString itemWindowTitle(const mailstore::Item &item)
{
    const QStringList candidates = item.Class() == mailstore::itemclass::Contact
        ? QStringList{item.text(u"FullName"), item.text(u"FileAs"), item.Subject()}
        : QStringList{item.Subject()};
    for (const QString &title : candidates)
        if (!title.trimmed().isEmpty())
            return title;
    return item.MessageClass();
}

QList<QPair<QString, QString>> itemWindowRows(const mailstore::Item &item)
{
    QList<QPair<QString, QString>> rows;
    // These three rows always come first and are shown even when their text is empty.
    for (const QString &name : {QStringLiteral("MessageClass"), QStringLiteral("EntryID"),
                               QStringLiteral("CreationTime")})
        rows.append({fieldLabel(name), item.text(name)});
    // Schema fields follow in schema order. Comparing against the default text of the field's kind
    // drops fields the item never set; a field that was set to exactly that default text is
    // dropped too.
    for (const mailstore::FieldDef &f : item.schema().fields()) {
        const QString value = item.text(f.name);
        if (value != mailstore::defaultFieldText(f.kind)) // only what the item really holds
            rows.append({fieldLabel(f.name), value});
    }
    return rows;
}

// The item pointer must not be null, since it is dereferenced at once. The caller gets the shown
// window but does not own it; it deletes itself when closed.
QWidget *showItemWindow(const mailstore::ItemPtr &item)
{
    auto *window = new ItemWindow(*item);
    window->show();
    return window;
}

void installItemWindow()
{
    // The hook drops the returned window; the window lives on by itself until it is closed.
    mailstore::Inspector::setDisplayHook([](const mailstore::ItemPtr &item) { showItemWindow(item); });
}

} // namespace kw::ui
