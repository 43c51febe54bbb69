/*
 * Checks the rules that keep a contact's composite fields, the full name and the three postal
 * addresses, in step with their parts. Writing a part rebuilds or edits the composite, and writing
 * a composite splits it into parts or changes only the parts whose words differ. Most tests add a
 * contact to one shared profile made in initTestCase and check it through reload. checkWrite
 * drives both table-driven edit tests by comparing the text of every schema field before and after
 * one write. Other tests open their own profile for the sample data, task items and fixture
 * contents.
 */
#include "platform/mailstore/ContactRules.h"
#include "platform/mailstore/MailStore.h"
#include "platform/mailstore/ProfileTestUtil.h"
#include "support/TestEnv.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace kw::mailstore;

namespace {
// The line separator that rebuilt addresses are expected to use.
const QString kCrLf = QStringLiteral("\r\n");

// Every part here matches words of the full name in order, and the title holds two words.
const QStringList kMax = {"FullName=Herr Dr. Max Mustermann jun.", "Title=Herr Dr.", "FirstName=Max",
                          "LastName=Mustermann", "Suffix=jun."};
// Split by a store that knew no titles: the name tool's work, kept by writes.
const QStringList kJosef = {"FullName=Herr Dr. Josef Zimmermann sen.", "FirstName=Herr",
                            "MiddleName=Dr. Josef Zimmermann", "LastName=sen."};
// The full name holds "Herr", which no part holds, since Title is only "Dr.". Part edits must
// therefore change the full name in place rather than rebuild it.
const QStringList kUrs = {"FullName=Herr Dr. Urs Müller-Lüdenscheidt M.A.", "Title=Dr.", "FirstName=Urs",
                          "LastName=Müller-Lüdenscheidt", "Suffix=M.A."};
// "Herr" stands only in the full name, and Title is empty.
const QStringList kHerrOnlyInFullName = {"FullName=Herr Max Mustermann", "FirstName=Max", "LastName=Mustermann"};
// The street holds two lines, a company and the street, so the address has four lines and a split
// must keep both top lines in the street.
const QStringList kMuster = {"BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart\r\nDeutschland",
                             "BusinessAddressStreet=Muster GmbH\r\nHauptstr. 1", "BusinessAddressPostalCode=70173",
                             "BusinessAddressCity=Stuttgart", "BusinessAddressCountry=Deutschland"};

// Lists the full name with its five name parts, then for each address prefix the address and its
// five parts, 24 names in all.
QStringList compositesAndParts()
{
    QStringList out = {"FullName", "Title", "FirstName", "MiddleName", "LastName", "Suffix"};
    for (const QString &prefix : {"BusinessAddress", "HomeAddress", "OtherAddress"}) {
        out.append(prefix);
        for (const char *part : {"Street", "PostalCode", "City", "State", "Country"})
            out.append(prefix + QLatin1String(part));
    }
    return out;
}

// Visits contacts depth-first, each folder's own items before its subfolders. The collections are
// indexed from 1, so the loops run from 1 to Count().
void forEachContact(const FoldersPtr &folders, const std::function<void(const ItemPtr &)> &visit)
{
    for (int i = 1; i <= folders->Count(); ++i) {
        const FolderPtr folder = folders->Item(i);
        const ItemsPtr items = folder->Items();
        for (int j = 1; j <= items->Count(); ++j) {
            const ItemPtr item = items->Item(j);
            if (item->Class() == itemclass::Contact)
                visit(item);
        }
        forEachContact(folder->Folders(), visit);
    }
}

// Covers every field in the schema, so a diff also catches changes to fields that were never
// written.
QMap<QString, QString> textFields(const ItemPtr &item)
{
    QMap<QString, QString> out;
    for (const FieldDef &f : item->schema().fields())
        out.insert(f.name, item->text(f.name));
    return out;
}

// "Field=new text" for each field whose text differs, sorted.
QStringList changedFields(const QMap<QString, QString> &was, const QMap<QString, QString> &now)
{
    // Iterates only the keys of now, in QMap key order, so the result is sorted by field name. A
    // key missing from was compares against an empty string.
    QStringList out;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (was.value(it.key()) != it.value())
            out.append(it.key() + u'=' + it.value());
    return out;
}
} // namespace

// The composite fields as the name tools rely on them, seen through a real
// contact of a profile and after saving and fetching it again.
class TestContactRules : public QObject
{
    Q_OBJECT

    // One profile for all rows; each adds a contact of its own.
    std::unique_ptr<kw::test::TestEnv> m_env;

    // The contact is new and unsaved, and it goes into the shared profile's Contacts folder.
    ItemPtr freshContact()
    {
        const NameSpacePtr ns = m_env->ns();
        return ns->GetDefaultFolder(defaultfolder::Contacts)->Items()->Add();
    }

    // Saves first, then returns the item fetched again by entry ID, so checks see what was stored.
    ItemPtr reload(const ItemPtr &item)
    {
        item->Save();
        return m_env->ns()->GetItemFromID(item->EntryID());
    }

    // A saved contact holding exactly these "Field=text", past the rules.
    ItemPtr rawContact(const QStringList &fields)
    {
        // Setup rows may hold combinations the rules would never produce, such as kJosef or a full
        // name that contradicts its parts.
        ItemPtr c = freshContact();
        // Each entry is split at its first '=', so a value may itself contain '=' or line breaks.
        for (const QString &f : fields)
            c->setRawText(c->schema().indexOf(f.section(u'=', 0, 0)), f.section(u'=', 1));
        c->Save();
        return c;
    }

    // Writes one field of a contact made from `setup`; only `changes` may differ afterwards.
    void checkWrite()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, write);
        QFETCH(QStringList, changes);
        const ItemPtr c = rawContact(setup);
        const QMap<QString, QString> before = textFields(c);
        // This is the only write made through set, so it is the only one the rules act on.
        c->set(write.section(u'=', 0, 0), write.section(u'=', 1));
        // Sorting matches the key order in which changedFields reports differences.
        changes.sort();
        QCOMPARE(changedFields(before, textFields(reload(c))), changes);
    }

    // Both edit tables share these columns, because both are run by checkWrite.
    static void writeColumns()
    {
        QTest::addColumn<QStringList>("setup"); // Field=text
        QTest::addColumn<QString>("write");     // Field=text
        QTest::addColumn<QStringList>("changes");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One profile serves every test that uses freshContact. The namespace returned below is
        // not kept, and later tests get theirs from m_env->ns().
        m_env = std::make_unique<kw::test::TestEnv>();
        kw::test::openFixture(m_env->profileFile());
    }

    void namePartRebuildsFullName_data()
    {
        QTest::addColumn<QStringList>("writes"); // field=value
        QTest::addColumn<QString>("fullName");
        QTest::newRow("first and last") << QStringList{"FirstName=Eva", "LastName=Roth"} << "Eva Roth";
        // The parts are written in reverse order, yet the full name is still joined as title,
        // first, middle, last and suffix.
        QTest::newRow("all five parts in order") << QStringList{"Suffix=jun.", "LastName=Roth", "Title=Dr.", "MiddleName=Maria", "FirstName=Eva"} << "Dr. Eva Maria Roth jun.";
        // A part holding only blanks is left out, together with the blank that would separate it.
        QTest::newRow("blank parts are left out") << QStringList{"FirstName=  ", "LastName=Roth"} << "Roth";
        // The third write empties FirstName, so the rebuilt name shrinks back to the last name
        // alone.
        QTest::newRow("clearing a part shortens it") << QStringList{"FirstName=Eva", "LastName=Roth", "FirstName="} << "Roth";
        QTest::newRow("case-insensitive member name") << QStringList{"firstname=Eva", "LASTNAME=Roth"} << "Eva Roth";
    }
    void namePartRebuildsFullName()
    {
        QFETCH(QStringList, writes);
        QFETCH(QString, fullName);
        ItemPtr c = freshContact();
        for (const QString &w : writes)
            c->set(w.section(u'=', 0, 0), w.section(u'=', 1));
        // The rebuild is visible at once, before any save, and again after reload.
        QCOMPARE(c->text(u"FullName"), fullName);
        QCOMPARE(reload(c)->text(u"Fullname"), fullName);
    }

    void fullNameSplits_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QStringList>("parts"); // Title, First, Middle, Last, Suffix
        QTest::newRow("two words") << "Eva Roth" << QStringList{"", "Eva", "", "Roth", ""};
        QTest::newRow("middle words") << "Hans Peter Karl Müller" << QStringList{"", "Hans", "Peter Karl", "Müller", ""};
        // A single word becomes the first name, while in "Frau Müller" further down a salutation
        // followed by one word gives the last name.
        QTest::newRow("one word is the first name") << "Madonna" << QStringList{"", "Madonna", "", "", ""};
        QTest::newRow("extra blanks") << "  Eva   Roth " << QStringList{"", "Eva", "", "Roth", ""};
        QTest::newRow("title before the name") << "Dr. Eva Roth" << QStringList{"Dr.", "Eva", "", "Roth", ""};
        QTest::newRow("salutation, titles and suffix") << "Herr Dr. Max Mustermann jun." << QStringList{"Herr Dr.", "Max", "", "Mustermann", "jun."};
        QTest::newRow("title of two words and a degree") << "Frau Dr. med. Julia Keller MBA" << QStringList{"Frau Dr. med.", "Julia", "", "Keller", "MBA"};
        // Titles are recognised regardless of case, and the capitals are kept as written.
        QTest::newRow("known words in capitals") << "HERR DIPL.-ING. MAX MUSTERMANN" << QStringList{"HERR DIPL.-ING.", "MAX", "", "MUSTERMANN", ""};
        QTest::newRow("particle stays with the last name") << "Erika von Musterfrau" << QStringList{"", "Erika", "", "von Musterfrau", ""};
        QTest::newRow("two particles and a middle name") << "Anna Maria von der Heide" << QStringList{"", "Anna", "Maria", "von der Heide", ""};
        // A particle as the first word is taken as the first name, not as part of the last name.
        QTest::newRow("particle first is a first name") << "Van Morrison" << QStringList{"", "Van", "", "Morrison", ""};
        QTest::newRow("salutation and one name") << "Frau Müller" << QStringList{"Frau", "", "", "Müller", ""};
        QTest::newRow("suffix leaves the last name") << "Müller jun." << QStringList{"", "", "", "Müller", "jun."};
    }
    void fullNameSplits()
    {
        QFETCH(QString, fullName);
        QFETCH(QStringList, parts);
        ItemPtr c = freshContact();
        // Title and Suffix are preset, so rows that expect them empty show that a full-name write
        // replaces every part, not only the ones it finds.
        c->set(u"Title", "Prof.");
        c->set(u"Suffix", "sen.");
        c->set(u"FullName", fullName);
        const ItemPtr back = reload(c);
        QCOMPARE(back->text(u"FullName"), fullName);
        // The order matches the parts column of the data rows.
        const QStringList names = {"Title", "FirstName", "MiddleName", "LastName", "Suffix"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(back->text(names[i]), parts[i]);
    }

    void compositeWriteChangesWhatDiffers_data()
    {
        writeColumns();
        // Only the word of FirstName differs, so only FirstName follows the full name.
        QTest::newRow("a word of one part") << kMax << "FullName=Herr Dr. Moritz Mustermann jun."
                                            << QStringList{"FullName=Herr Dr. Moritz Mustermann jun.", "FirstName=Moritz"};
        QTest::newRow("the suffix") << kMax << "FullName=Herr Dr. Max Mustermann sen."
                                    << QStringList{"FullName=Herr Dr. Max Mustermann sen.", "Suffix=sen."};
        // One word inside the two-word title changes, and Title takes the whole new "Herr Prof.".
        QTest::newRow("a word of a part of two words") << kMax << "FullName=Herr Prof. Max Mustermann jun."
                                                       << QStringList{"FullName=Herr Prof. Max Mustermann jun.", "Title=Herr Prof."};
        QTest::newRow("the first name before a particle")
            << QStringList{"FullName=Erika von Musterfrau", "FirstName=Erika", "LastName=von Musterfrau"}
            << "FullName=Erica von Musterfrau" << QStringList{"FullName=Erica von Musterfrau", "FirstName=Erica"};
        // Splitting a hyphenated word keeps both halves in LastName instead of moving one into
        // MiddleName.
        QTest::newRow("a part's word split in two")
            << QStringList{"FullName=Urs Müller-Lüdenscheidt", "FirstName=Urs", "LastName=Müller-Lüdenscheidt"}
            << "FullName=Urs Müller Lüdenscheidt" << QStringList{"FullName=Urs Müller Lüdenscheidt", "LastName=Müller Lüdenscheidt"};
        QTest::newRow("a part's words removed") << kMax << "FullName=Herr Dr. Max Mustermann"
                                                << QStringList{"FullName=Herr Dr. Max Mustermann", "Suffix="};
        // The changed word belongs to no part, so only the full name changes.
        QTest::newRow("a word only the full name holds") << kHerrOnlyInFullName << "FullName=Frau Max Mustermann"
                                                         << QStringList{"FullName=Frau Max Mustermann"};
        // Extra blanks change no word, so the parts stay as they are.
        QTest::newRow("blanks only") << kHerrOnlyInFullName << "FullName=Herr  Max Mustermann "
                                     << QStringList{"FullName=Herr  Max Mustermann "};
        // The new word "Otto" falls between parts, so the name is split afresh. Title and
        // MiddleName change, while FirstName and LastName come out the same and so are not listed.
        QTest::newRow("a word added between parts splits afresh")
            << kHerrOnlyInFullName << "FullName=Herr Max Otto Mustermann"
            << QStringList{"FullName=Herr Max Otto Mustermann", "Title=Herr", "MiddleName=Otto"};
        // Every word differs in case, so all parts are split afresh and the store's odd MiddleName
        // is emptied.
        QTest::newRow("words of several parts split afresh")
            << kJosef << "FullName=HErr Dr. JosEf ZimmErmann sEn."
            << QStringList{"FullName=HErr Dr. JosEf ZimmErmann sEn.", "Title=HErr Dr.", "FirstName=JosEf",
                           "MiddleName=", "LastName=ZimmErmann", "Suffix=sEn."};
        // Writing the full name's own text back changes nothing, not even the odd split that
        // kMuster-like setups carry.
        QTest::newRow("own text again") << kJosef << "FullName=Herr Dr. Josef Zimmermann sen." << QStringList{};
        QTest::newRow("the country of an address")
            << kMuster << "BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart\r\nGermany"
            << QStringList{"BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart\r\nGermany",
                           "BusinessAddressCountry=Germany"};
        // A word in the second street line changes only the two-line street.
        QTest::newRow("a word of a street of two lines")
            << kMuster << "BusinessAddress=Muster GmbH\r\nHauptstraße 1\r\n70173 Stuttgart\r\nDeutschland"
            << QStringList{"BusinessAddress=Muster GmbH\r\nHauptstraße 1\r\n70173 Stuttgart\r\nDeutschland",
                           "BusinessAddressStreet=Muster GmbH\r\nHauptstraße 1"};
        QTest::newRow("the city beside the postcode")
            << kMuster << "BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Esslingen\r\nDeutschland"
            << QStringList{"BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Esslingen\r\nDeutschland",
                           "BusinessAddressCity=Esslingen"};
    }
    // Uses the columns from writeColumns and the rows from compositeWriteChangesWhatDiffers_data.
    void compositeWriteChangesWhatDiffers() { checkWrite(); }

    void partWriteEditsTheComposite_data()
    {
        writeColumns();
        // LastName is edited where it stands, so the "Herr" that Title lacks survives in the full
        // name.
        QTest::newRow("last name where it stands")
            << kUrs << "LastName=Müller-Ludenscheidt"
            << QStringList{"FullName=Herr Dr. Urs Müller-Ludenscheidt M.A.", "LastName=Müller-Ludenscheidt"};
        QTest::newRow("title of two words") << kMax << "Title=Herr Prof."
                                            << QStringList{"FullName=Herr Prof. Max Mustermann jun.", "Title=Herr Prof."};
        // The blank before the suffix goes with it, so no trailing blank is left.
        QTest::newRow("emptied suffix takes its blank along") << kMax << "Suffix="
                                                              << QStringList{"FullName=Herr Dr. Max Mustermann", "Suffix="};
        QTest::newRow("emptied first name") << kMax << "FirstName="
                                            << QStringList{"FullName=Herr Dr. Mustermann jun.", "FirstName="};
        QTest::newRow("own text again") << kUrs << "LastName=Müller-Lüdenscheidt" << QStringList{};
        // "Eva" does not occur in the full name, so the full name is joined anew from the parts as
        // "Eve Musterfrau".
        QTest::newRow("part the full name lacks joins it anew")
            << QStringList{"FullName=Erika Musterfrau", "FirstName=Eva", "LastName=Musterfrau"} << "FirstName=Eve"
            << QStringList{"FullName=Eve Musterfrau", "FirstName=Eve"};
        // "Hans" occurs twice, so the position is ambiguous and the full name is joined anew.
        // "Herr" is lost because no part holds it.
        QTest::newRow("part standing twice joins it anew")
            << QStringList{"FullName=Herr Hans Hans", "FirstName=Hans", "LastName=Hans"} << "FirstName=Peter"
            << QStringList{"FullName=Peter Hans", "FirstName=Peter"};
        // An empty title has no place to edit, so the full name is joined anew and the "Herr" held
        // by no part is dropped.
        QTest::newRow("empty part joins it anew") << kHerrOnlyInFullName << "Title=Dr."
                                                  << QStringList{"FullName=Dr. Max Mustermann", "Title=Dr."};
        QTest::newRow("street of two lines")
            << kMuster << "BusinessAddressStreet=Muster AG\r\nHauptstr. 1"
            << QStringList{"BusinessAddress=Muster AG\r\nHauptstr. 1\r\n70173 Stuttgart\r\nDeutschland",
                           "BusinessAddressStreet=Muster AG\r\nHauptstr. 1"};
        // Only the blank between postcode and city is removed, and the postcode keeps its line.
        QTest::newRow("emptied city takes the blank, not the line break")
            << kMuster << "BusinessAddressCity="
            << QStringList{"BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173\r\nDeutschland", "BusinessAddressCity="};
        QTest::newRow("emptied postal code")
            << kMuster << "BusinessAddressPostalCode="
            << QStringList{"BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\nStuttgart\r\nDeutschland",
                           "BusinessAddressPostalCode="};
        // The country's line goes together with the line break before it.
        QTest::newRow("emptied country") << kMuster << "BusinessAddressCountry="
                                         << QStringList{"BusinessAddress=Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart",
                                                        "BusinessAddressCountry="};
    }
    void partWriteEditsTheComposite() { checkWrite(); }

    // Every contact of the demo profile takes its full name, its addresses
    // and all their parts back as they are: nothing changes, nothing is
    // even left to save.
    void writingBackUnchangedChangesNothing()
    {
        // This test uses its own profile from the sample data, so the shared profile's contacts
        // are not counted.
        kw::test::TestEnv env;
        fixture::createProfileFromFile(env.profileFile(), QStringLiteral(KW_SOURCE_DIR "/data/profiles/sample.json"));
        // The canonical dump before any writes is compared at the end, so even a save that writes
        // identical values must leave the dump as it was.
        const QByteArray before = fixture::canonicalJson(fixture::dumpProfile(env.profileFile()));
        const NameSpacePtr ns = env.ns();
        const QStringList fields = compositesAndParts();
        int contacts = 0;
        QStringList changed;
        forEachContact(ns->Folders(), [&](const ItemPtr &c) {
            ++contacts;
            for (const QString &f : fields)
                c->set(f, c->text(f));
            // If an item is no longer Saved, some write counted as a change. Its full name is
            // collected so a failure names the contact.
            if (!c->Saved())
                changed.append(c->text(u"FullName"));
            c->Save();
        });
        // This guards against a walk that reaches too few contacts to prove anything.
        QVERIFY(contacts > 100);
        QCOMPARE(changed, QStringList{});
        QCOMPARE(fixture::canonicalJson(fixture::dumpProfile(env.profileFile())), before);
    }

    void emptyFullNameClearsTheParts()
    {
        ItemPtr c = freshContact();
        for (const char *f : {"Title", "FirstName", "MiddleName", "LastName", "Suffix"})
            c->set(QString::fromLatin1(f), "x");
        // A full name of blanks only clears all five parts, and the full name reads back empty.
        c->set(u"FullName", "   ");
        const ItemPtr back = reload(c);
        for (const char *f : {"FullName", "Title", "FirstName", "MiddleName", "LastName", "Suffix"})
            QCOMPARE(back->text(QString::fromLatin1(f)), QString());
    }

    void addressPartRebuildsAddress_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("parts"); // Street, PostalCode, City, State, Country
        QTest::addColumn<QString>("address");
        // The street comes first, then postcode and city on one line, then state and country on
        // lines of their own. Empty parts drop out with their lines.
        QTest::newRow("street, place and country") << "Business" << QStringList{"Hauptstr. 1", "80331", "München", "", "Deutschland"}
                                                   << "Hauptstr. 1" + kCrLf + "80331 München" + kCrLf + "Deutschland";
        QTest::newRow("with state") << "Home" << QStringList{"Ring 2", "8010", "Graz", "Steiermark", "Österreich"}
                                    << "Ring 2" + kCrLf + "8010 Graz" + kCrLf + "Steiermark" + kCrLf + "Österreich";
        QTest::newRow("city without postal code") << "Other" << QStringList{"", "", "Bern", "", ""} << "Bern";
        QTest::newRow("all empty") << "Business" << QStringList{"", "", "", "", ""} << "";
    }
    void addressPartRebuildsAddress()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, parts);
        QFETCH(QString, address);
        ItemPtr c = freshContact();
        // The address is preset, so the result shows that it was replaced by the parts rather than
        // kept.
        c->set(prefix + "Address", "alt\r\nalt");
        const QStringList names = {"Street", "PostalCode", "City", "State", "Country"};
        for (int i = 0; i < names.size(); ++i)
            c->set(prefix + "Address" + names[i], parts[i]);
        QCOMPARE(reload(c)->text(prefix + "Address"), address);
    }

    void addressSplits_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("street only") << "Hauptstr. 1" << QStringList{"Hauptstr. 1", "", "", "", ""};
        QTest::newRow("street and place") << "Hauptstr. 1\r\n80331 München" << QStringList{"Hauptstr. 1", "80331", "München", "", ""};
        // Bare line feeds are accepted as separators, and the full text reads back unchanged.
        QTest::newRow("line feeds only") << "Hauptstr. 1\n80331 München\nDeutschland" << QStringList{"Hauptstr. 1", "80331", "München", "", "Deutschland"};
        QTest::newRow("four lines with state") << "Ring 2\r\n8010 Graz\r\nSteiermark\r\nÖsterreich" << QStringList{"Ring 2", "8010", "Graz", "Steiermark", "Österreich"};
        // Every line above the postcode line belongs to the street.
        QTest::newRow("two street lines") << "c/o Meier\r\nRing 2\r\n8010 Graz\r\nST\r\nA" << QStringList{"c/o Meier\r\nRing 2", "8010", "Graz", "ST", "A"};
        // A letter prefix joined by a hyphen stays in the postal code, and the rest of the line is
        // the city.
        QTest::newRow("country prefix in postal code") << "Weg 3\r\nD-80331 München Mitte" << QStringList{"Weg 3", "D-80331", "München Mitte", "", ""};
        QTest::newRow("place without digits") << "Weg 3\r\nBad Tölz" << QStringList{"Weg 3", "", "Bad Tölz", "", ""};
        // Empty lines are skipped wherever they appear.
        QTest::newRow("empty lines ignored") << "\r\nWeg 3\r\n\r\n1010 Wien\r\n" << QStringList{"Weg 3", "1010", "Wien", "", ""};
        QTest::newRow("company above the street") << "Muster GmbH\r\nHauptstr. 1\r\n70173 Stuttgart\r\nDeutschland" << QStringList{"Muster GmbH\r\nHauptstr. 1", "70173", "Stuttgart", "", "Deutschland"};
        // A line holding a number but above the postcode line stays in the street.
        QTest::newRow("storey line with a number") << "Hauptstr. 1\r\n3. Stock\r\n80331 München" << QStringList{"Hauptstr. 1\r\n3. Stock", "80331", "München", "", ""};
        QTest::newRow("street beginning with a number") << "12 Baker Street\r\n80331 München" << QStringList{"12 Baker Street", "80331", "München", "", ""};
        // "Steiermark" below the place is read as the state, while "Schweiz" in the next row is
        // read as the country. These rows fix both readings.
        QTest::newRow("no country below the place is the state") << "Ring 2\r\n8010 Graz\r\nSteiermark" << QStringList{"Ring 2", "8010", "Graz", "Steiermark", ""};
        QTest::newRow("country without postcode") << "Weg 3\r\nBern\r\nSchweiz" << QStringList{"Weg 3", "", "Bern", "", "Schweiz"};
        // With no street line, the postcode line alone fills postcode and city.
        QTest::newRow("postcode line alone") << "80331 München" << QStringList{"", "80331", "München", "", ""};
    }
    void addressSplits()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, parts);
        ItemPtr c = freshContact();
        // A field of another address is set, so the test also proves that splitting the home
        // address leaves it untouched.
        c->set(u"BusinessAddressPostOfficeBox", "Postfach 12");
        c->set(u"HomeAddress", address);
        const ItemPtr back = reload(c);
        QCOMPARE(back->text(u"HomeAddress"), address);
        const QStringList names = {"Street", "PostalCode", "City", "State", "Country"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(back->text("HomeAddress" + names[i]), parts[i]);
        QCOMPARE(back->text(u"BusinessAddressPostOfficeBox"), QStringLiteral("Postfach 12"));
    }

    void otherClassesHaveNoRules()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemPtr task = ns->GetDefaultFolder(defaultfolder::Tasks)->Items()->Add();
        task->set(u"Subject", "A");
        task->set(u"Owner", "B");
        QCOMPARE(task->text(u"Subject"), QStringLiteral("A"));
        // Tasks apparently have no FirstName field, so writing it must throw rather than be
        // ignored.
        QVERIFY(kw::test::errorNumber([&] { task->set(u"FirstName", "x"); }) != 0);
    }

    void fixtureDataIsKeptInconsistent()
    {
        // The fixture's "Erika Musterfrau" has the first name "Eva"; loading
        // must not have rebuilt either.
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemsPtr items = ns->GetDefaultFolder(defaultfolder::Contacts)->Items();
        // Find returns a null item on no match, so the QVERIFY below stops the test before any
        // dereference.
        ItemPtr erika = items->Find("[LastName] = 'Musterfrau'");
        QVERIFY(erika);
        QCOMPARE(erika->text(u"FullName"), QStringLiteral("Erika Musterfrau"));
        QCOMPARE(erika->text(u"FirstName"), QStringLiteral("Eva"));
        // The loaded message class is kept as stored.
        QCOMPARE(erika->MessageClass(), QStringLiteral("IPM.Contact.Kunde"));
        QCOMPARE(erika->Class(), 40);
    }
};

QTEST_GUILESS_MAIN(TestContactRules)
#include "tst_contactrules.moc"
