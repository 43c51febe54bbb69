// The message-class change, run end to end on a fixture profile, and its dialog.
#include "ItemRunWorld.h"
#include "itemtools/MClassChangeFunctions.h"
#include "itemtools/frmMClassChange.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/HistoryTextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kw;
using namespace kw::itemtools;
using test::item;

// Qt Test runs each slot once per row added by its `_data` partner, so each check below repeats
// for every case listed there.
class TestMClassChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changesClasses_data();
    void changesClasses();
    void failingItemIsCountedAndLogged();
    void systemClassesAreLeftAlone_data();
    void systemClassesAreLeftAlone();
    void itemAlreadyInTargetClassIsNotSaved();
    void dialogTakesAndRemembersTheName();
    void dialogHistoryLivesInPreferences();
    void dialogRefusesControlCharacters_data();
    void dialogRefusesControlCharacters();
    void dialogRefusesMisleadingNames_data();
    void dialogRefusesMisleadingNames();
    void runRefusesMisleadingNames_data();
    void runRefusesMisleadingNames();
};

namespace {

// Kinds and classes as the store and users leave them; "Leer" has no items.
QJsonArray profile()
{
    // Two folders hold items and "Leer" holds none. "IPM.Post" under Kontakte and "IPM.StickyNote"
    // are expected to stay as they are, which shows the standard class chosen depends on more than
    // the folder. The lowercase "ipm.distlist.x" is expected to gain the standard class in its
    // usual spelling.
    return {test::folder("Kontakte", "IPM.Contact",
                         {item(40, "IPM.Contact", "a"), item(40, "IPM.Contact.Alt", "b"),
                          item(40, "IPM.Post", "c"), item(69, "IPM.DistList", "d"), item(69, "ipm.distlist.x", "e")}),
            test::folder("Leer", "IPM.Note", {}),
            test::folder("Posteingang", "IPM.Note",
                         {item(43, "IPM.Note", "f"), item(45, "IPM.Post.Projekt", "g"),
                          item(44, "IPM.StickyNote", "h"), item(26, "IPM.Appointment.Urlaub", "i")})};
}

// Lists the message classes of the two filled folders, Kontakte first. Items are read by position
// from 1 to Count(), so the nine entries line up with the order in profile().
QStringList classes(test::World &w)
{
    QStringList out;
    for (const QString &name : {"Kontakte", "Posteingang"}) {
        const auto items = w.folderNamed(name)->Items();
        for (int j = 1; j <= items->Count(); ++j)
            out << items->Item(j)->MessageClass();
    }
    return out;
}

} // namespace

void TestMClassChange::changesClasses_data()
{
    QTest::addColumn<QString>("name");
    // The expected result is the standard class followed by this text.
    QTest::addColumn<QString>("form"); // what follows each standard class
    QTest::newRow("form name") << "Kunde" << ".Kunde";
    QTest::newRow("blanks around are dropped") << "  Kunde  " << ".Kunde";
    QTest::newRow("blanks inside stay") << "Neue Kunden" << ".Neue Kunden";
    // A name that trims to nothing writes the bare standard class. For example, "IPM.Contact.Alt"
    // becomes "IPM.Contact" and "IPM.Post.Projekt" becomes "IPM.Post".
    QTest::newRow("blank name: standard class") << "   " << "";
    QTest::newRow("empty name: standard class") << "" << "";
}

void TestMClassChange::changesClasses()
{
    QFETCH(QString, name);
    QFETCH(QString, form);
    test::World w(profile());
    // The empty folder is ticked as well, so the run must report it and carry on with the others.
    w.ticked = {"Kontakte", "Leer", "Posteingang"};
    RunContext ctx = w.context();
    ChangeMessageClass(ctx, name);
    // Expected classes in item order. Items 3 ("IPM.Post" in Kontakte) and 8 ("IPM.StickyNote")
    // keep their class. Every other item gets its standard class plus the form, whatever suffix it
    // had before.
    QCOMPARE(classes(w), (QStringList{"IPM.Contact" + form, "IPM.Contact" + form, "IPM.Post",
                                      "IPM.DistList" + form, "IPM.DistList" + form, "IPM.Note" + form,
                                      "IPM.Post" + form, "IPM.StickyNote", "IPM.Appointment" + form}));
    // Only the empty folder produces a prompt. The two filled folders finish silently.
    QCOMPARE(w.env.box.prompts(), QStringList{"Keine Elemente vorhanden, im Ordner: Leer"});
    QCOMPARE(w.env.box.shown.first().extra4, 5);
    // The run is bracketed once by Begin and End around the work on all folders.
    QCOMPARE(w.calls, (QStringList{"Begin", "AllTypes", "End"}));
    // One "working" and "ready" status pair is expected for each of the two filled folders. Three
    // folders are ticked.
    QCOMPARE(w.view.statuses, (QStringList{"Bearbeite Elemente...", "Bereit", "Bearbeite Elemente...", "Bereit"}));
    QCOMPARE(w.view.maximum, 4);
    QCOMPARE(w.view.yields, 2 * 7);
}

void TestMClassChange::failingItemIsCountedAndLogged()
{
    test::World w(profile());
    w.ticked = {"Kontakte", "Posteingang"};
    // Saving item 2 ("b") fails once and reading item 1 of Posteingang fails once. Both failures
    // must be counted without stopping the run.
    mailstore::faults::failSave(w.itemAt("Kontakte", 2)->EntryID(), 1);
    mailstore::faults::failItemRead("Posteingang", 1, 1);
    RunContext ctx = w.context();
    ChangeMessageClass(ctx, "Kunde");
    const QStringList after = classes(w);
    // Item 1 is changed, and item 2 keeps "IPM.Contact.Alt" because its save failed.
    QCOMPARE(after.mid(0, 2), (QStringList{"IPM.Contact.Kunde", "IPM.Contact.Alt"}));
    // Positions 5 and 6 are Posteingang items 1 and 2. The unreadable item keeps "IPM.Note", and
    // the run still reaches item 2 and changes it.
    QCOMPARE(after.mid(5, 2), (QStringList{"IPM.Note", "IPM.Post.Kunde"}));
    // Both failures are reported in one summary prompt with their count, not one prompt each.
    QCOMPARE(w.env.box.prompts(),
             QStringList{"2 Elemente konnten nicht geändert werden. Einzelheiten stehen im Fehlerprotokoll."});
    const QString log = w.env.errorLog();
    QVERIFY(log.contains("Sub: ChangeMessageClass"));
    // The log names each folder and the item's position from 1. The subject is quoted only for the
    // item that could be read.
    QVERIFY2(log.contains("Ordner \"Kontakte\", Element 2 \"b\"") && log.contains("Ordner \"Posteingang\", Element 1"),
             qPrintable(log));
}

void TestMClassChange::dialogTakesAndRemembersTheName()
{
    test::TestEnv env;
    ui::RecordingHelpViewer help;
    help.setHelpFolder(KW_SOURCE_DIR "/data/help");
    {
        // The inner block destroys this dialog before the second one is built from the same
        // program folder.
        frmMClassChange dialog(env.messages, env.programFolder(), help);
        frmMClassChangeUi &ui = dialog.controls();
        // Controls are looked up by object name, so renaming one breaks this check.
        for (const char *name : {"lblDes", "txtClassName", "cmdOK", "cmdHelp"})
            QVERIFY(dialog.findChild<QWidget *>(name));
        QCOMPARE(dialog.windowTitle(), "Eingabe!");
        QVERIFY(ui.lblDes->text().startsWith("Geben Sie den neuen Formularnamen ein: \nHinweis:"));
        QCOMPARE(ui.txtClassName->listTitle(), "Namen");
        ui.txtClassName->setText("Kunde");
        ui.cmdHelp->click();
        // The help button opens the page named after the dialog class, found in the help folder
        // set above.
        QCOMPARE(QFileInfo(help.shownFiles.value(0)).fileName(), "frmMClassChange.html");
        ui.cmdOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // After OK, className() returns the typed name.
        QCOMPARE(dialog.className(), "Kunde");
    }
    frmMClassChange again(env.messages, env.programFolder(), help); // the history file remembers the name
    QCOMPARE(again.controls().txtClassName->itemText(0), "Kunde");
}

namespace {

// One expected outcome for a single item of the mixed folder. A case either is not of any kind,
// changes to its standard class, or is protected.
struct KindCase
{
    // Passed as the first argument of item(), in the same way as in profile().
    int itemClass;
    const char *messageClass;
    const char *kind; // the standard class written; "" when the item keeps its class
    bool system;      // left alone, counted and logged
};

// One folder holding all of these, as a mail folder collects them.
constexpr KindCase kKindCases[] = {
    {43, "IPM.Note", "IPM.Note", false},
    {43, "IPM.Note.Alt", "IPM.Note", false},
    {43, "ipm.note.alt", "IPM.Note", false},
    {43, "IPM.Notes", "", false},
    {40, "IPM.Contacts", "", false},
    {43, "IPM.Note.SMIME", "", true},
    {43, "IPM.Note.SMIME.MultipartSigned", "", true},
    {43, "ipm.note.smime", "", true},
    {43, "IPM.Note.Secure.Sign", "", true},
    {43, "IPM.Note.Receipt.SMIME", "", true},
    {43, "IPM.Note.Rules.OofTemplate", "", true},
    {43, "IPM.Note.Rules.ReplyTemplate.Custom", "", true},
    {43, "REPORT.IPM.Note.NDR", "", true},
    {43, "IPM.Recall.Note", "", true},
};

// Builds one folder from kKindCases in table order, so the item at position i+1 is kKindCases[i].
// The subject equals the message class, so a log line can quote either one.
QJsonArray mixedFolder()
{
    QJsonArray items;
    for (const KindCase &c : kKindCases)
        items.append(item(c.itemClass, c.messageClass, QString::fromLatin1(c.messageClass)));
    return {test::folder("Posteingang", "IPM.Note", items)};
}

} // namespace

void TestMClassChange::systemClassesAreLeftAlone_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("system");
    // Each case gives two rows: one with a form name and one with a single blank, which trims to
    // the standard class alone.
    for (int i = 0; i < int(std::size(kKindCases)); ++i) {
        const KindCase &c = kKindCases[i];
        const QString kind = QString::fromLatin1(c.kind);
        const QString before = QString::fromLatin1(c.messageClass);
        // The verdict only labels the row.
        const QString verdict = c.system ? "left" : kind.isEmpty() ? "not of a kind" : "changed";
        QTest::addRow("%s, form name: %s", c.messageClass, qPrintable(verdict))
            << i + 1 << "Kunde" << (kind.isEmpty() ? before : kind + ".Kunde") << c.system;
        QTest::addRow("%s, blank name: %s", c.messageClass, qPrintable(verdict))
            << i + 1 << " " << (kind.isEmpty() ? before : kind) << c.system;
    }
}

void TestMClassChange::systemClassesAreLeftAlone()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, after);
    QFETCH(bool, system);
    test::World w(mixedFolder());
    RunContext ctx = w.context();
    // No folder is ticked here, unlike the other run tests.
    ChangeMessageClass(ctx, name);
    QCOMPARE(w.itemAt("Posteingang", index)->MessageClass(), after);
    // The whole folder is processed in every row, so the prompt always counts the nine protected
    // cases of kKindCases, whichever row is checked.
    QCOMPARE(w.env.box.prompts(),
             QStringList{QString::fromUtf8("9 Elemente einer geschützten Nachrichtenklasse (sichere Nachrichten, "
                                           "Regelvorlagen, Bestätigungen, Berichte) wurden nicht geändert. "
                                           "Einzelheiten stehen im Fehlerprotokoll.")});
    // %2 is used twice because the subject and the message class are the same string.
    const QString line = QStringLiteral("Element %1 \"%2\": %2 bleibt unverändert")
                             .arg(index)
                             .arg(QString::fromLatin1(kKindCases[index - 1].messageClass));
    // The per-item line appears only for protected rows. The "Sub:" header appears in every row
    // because the folder always holds protected items.
    QCOMPARE(w.env.errorLog().contains(line), system);
    QVERIFY(w.env.errorLog().contains("Sub: ChangeMessageClass"));
}

// A save of the item that already has the class would fail, so any attempt shows.
void TestMClassChange::itemAlreadyInTargetClassIsNotSaved()
{
    test::World w(QJsonArray{test::folder(
        "Posteingang", "IPM.Note", {item(43, "IPM.Note.Kunde", "schon"), item(43, "IPM.Note", "neu")})});
    // The save of item 1 is set to fail. With no prompt and no log entry afterwards, the run
    // cannot have tried to save it.
    mailstore::faults::failSave(w.itemAt("Posteingang", 1)->EntryID(), 1);
    RunContext ctx = w.context();
    ChangeMessageClass(ctx, "Kunde");
    QCOMPARE(w.env.box.prompts(), QStringList());
    QCOMPARE(w.env.errorLog(), QString());
    QCOMPARE(w.itemAt("Posteingang", 1)->MessageClass(), "IPM.Note.Kunde");
    QCOMPARE(w.itemAt("Posteingang", 2)->MessageClass(), "IPM.Note.Kunde");
}

void TestMClassChange::dialogHistoryLivesInPreferences()
{
    test::TestEnv env;
    ui::RecordingHelpViewer help;
    frmMClassChange dialog(env.messages, env.programFolder(), help);
    // The name history is kept under Preferences in the program folder.
    QCOMPARE(dialog.controls().txtClassName->historyFile(), env.programFolder() + "/Preferences/MessageClass.dat");
}

void TestMClassChange::dialogRefusesControlCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");
    QTest::newRow("line break") << "Kun\nde" << true;
    QTest::newRow("carriage return and line break") << "Kunde\r\n" << true;
    QTest::newRow("tab") << "Kun\tde" << true;
    // U+2028 and U+0085 lie outside ASCII but must be refused like "\n" and "\t".
    QTest::newRow("unicode line separator") << QString("Kun") + QChar(0x2028) + "de" << true;
    QTest::newRow("next-line control") << QString("Kun") + QChar(0x85) + "de" << true;
    // Blanks around the name are accepted here; trimming happens later, in the run.
    QTest::newRow("plain name with blanks and umlauts") << QString::fromUtf8(" Kunde Müller ") << false;
}

// Pasted, as a person gets such a name into the box, then OK clicked.
void TestMClassChange::dialogRefusesControlCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(bool, refused);
    test::TestEnv env;
    ui::RecordingHelpViewer help;
    frmMClassChange dialog(env.messages, env.programFolder(), help);
    // The dialog must be shown and exposed so that the Ctrl+V key click reaches the focused line
    // edit.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *edit = dialog.controls().txtClassName->lineEdit();
    QGuiApplication::clipboard()->setText(pasted);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // className() returns the text exactly as pasted, with no trimming or filtering.
    QCOMPARE(dialog.className(), pasted);
    QTest::mouseClick(dialog.controls().cmdOK, Qt::LeftButton);

    // A refused name keeps the dialog open, and result() stays 0.
    QCOMPARE(dialog.isVisible(), refused);
    QCOMPARE(dialog.result(), refused ? 0 : int(QDialog::Accepted));
    QCOMPARE(env.box.prompts(), refused ? QStringList{QString::fromUtf8(
                                              "Der Formularname darf keine Steuerzeichen oder Zeilenumbrüche "
                                              "enthalten. Bitte korrigieren Sie den Namen.")}
                                        : QStringList());
    frmMClassChange again(env.messages, env.programFolder(), help); // a refused name is not remembered
    // The history holds one entry after an accepted name and none after a refusal.
    QCOMPARE(again.controls().txtClassName->count(), refused ? 0 : 1);
}

namespace {

// Expected text when the name starts with "IPM.". As the rows show, case is ignored and leading
// blanks are dropped before this check.
const char kIpmGiven[] = "Der Formularname darf nicht mit \"IPM.\" beginnen. "
                         "Bitte geben Sie nur den kurzen Formularnamen an.";

// Builds the expected refusal naming the class the name would create. The class is "IPM.Note."
// followed by the trimmed name as typed, so " smime " gives "IPM.Note.smime".
QString protectedMessage(const char *messageClass)
{
    return QStringLiteral("Mit diesem Formularnamen entstünde die geschützte Nachrichtenklasse \"%1\". "
                          "Bitte wählen Sie einen anderen Namen.")
        .arg(QLatin1String(messageClass));
}

// Names that would lock mails into a secure or system class, or double the
// standard class; "" where the name is fine.
void misleadingNames()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("secure mail") << "SMIME" << protectedMessage("IPM.Note.SMIME");
    QTest::newRow("secure mail, other case, blanks around") << " smime " << protectedMessage("IPM.Note.smime");
    QTest::newRow("secure mail, longer form")
        << "SMIME.MultipartSigned" << protectedMessage("IPM.Note.SMIME.MultipartSigned");
    QTest::newRow("signed") << "Secure" << protectedMessage("IPM.Note.Secure");
    QTest::newRow("rights-protected") << "rpmsg" << protectedMessage("IPM.Note.rpmsg");
    QTest::newRow("receipt") << "Receipt" << protectedMessage("IPM.Note.Receipt");
    QTest::newRow("rule template") << "Rules.OofTemplate" << protectedMessage("IPM.Note.Rules.OofTemplate");
    QTest::newRow("full class given") << "IPM.Contact.Kunde" << kIpmGiven;
    QTest::newRow("full class in small letters, blank before") << " ipm.note.Kunde" << kIpmGiven;
    // The protected words count only as the whole first part of the name. "SMIMEKunde",
    // "Kunde.SMIME" and "KundenIPM.Liste" are expected to pass.
    QTest::newRow("protected word only as a prefix") << "SMIMEKunde" << "";
    QTest::newRow("protected word after the form name") << "Kunde.SMIME" << "";
    QTest::newRow("IPM inside the name") << "KundenIPM.Liste" << "";
}

} // namespace

void TestMClassChange::dialogRefusesMisleadingNames_data()
{
    // The dialog and the run share the same rows, so both must refuse the same names with the same
    // text.
    misleadingNames();
}

// Typed and OK clicked: a refused name keeps the dialog open and is not remembered.
void TestMClassChange::dialogRefusesMisleadingNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    test::TestEnv env;
    ui::RecordingHelpViewer help;
    frmMClassChange dialog(env.messages, env.programFolder(), help);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.controls().txtClassName->lineEdit(), name);
    QTest::mouseClick(dialog.controls().cmdOK, Qt::LeftButton);

    const bool refused = !message.isEmpty();
    QCOMPARE(env.box.prompts(), refused ? QStringList{message} : QStringList());
    if (refused) {
        // A refusal is shown with the Exclamation style and the title "Hinweis!".
        QCOMPARE(env.box.shown[0].buttons, ui::mb::Exclamation);
        QCOMPARE(env.box.shown[0].title, "Hinweis!");
    }
    QCOMPARE(dialog.isVisible(), refused);
    QCOMPARE(dialog.result(), refused ? 0 : int(QDialog::Accepted));
    frmMClassChange again(env.messages, env.programFolder(), help);
    QCOMPARE(again.controls().txtClassName->count(), refused ? 0 : 1);
}

void TestMClassChange::runRefusesMisleadingNames_data()
{
    misleadingNames();
    // Control characters are refused by the run too, with the dialog's own message.
    QTest::newRow("line break") << "Kun\nde"
                                << "Der Formularname darf keine Steuerzeichen oder Zeilenumbrüche enthalten. "
                                   "Bitte korrigieren Sie den Namen.";
}

// The run does not trust its caller: a refused name leaves the whole profile
// as it was, the signed mail among plain ones included.
void TestMClassChange::runRefusesMisleadingNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Posteingang item 2 is a signed mail among two plain ones. An accepted protected name would
    // have to leave it untouched.
    test::World w(QJsonArray{
        test::folder("Kontakte", "IPM.Contact", {item(40, "IPM.Contact", "a")}),
        test::folder("Posteingang", "IPM.Note",
                     {item(43, "IPM.Note", "f"), item(43, "IPM.Note.SMIME", "signiert"), item(43, "IPM.Note", "g")})});
    w.ticked = {"Kontakte", "Posteingang"};
    // A snapshot of the whole profile file, taken before the run, for comparison after a refusal.
    const QJsonObject before = mailstore::fixture::dumpProfile(w.env.profileFile());
    RunContext ctx = w.context();
    ChangeMessageClass(ctx, name);

    if (message.isEmpty()) {
        // For an accepted name, the plain third item gets "IPM.Note." plus the trimmed name.
        QCOMPARE(w.itemAt("Posteingang", 3)->MessageClass(), "IPM.Note." + name.trimmed());
        return;
    }
    // A refused name changes nothing in the profile. It is reported only as a prompt, with no
    // error log.
    QCOMPARE(mailstore::fixture::dumpProfile(w.env.profileFile()), before);
    QCOMPARE(w.env.box.prompts(), QStringList{message});
    QCOMPARE(w.env.errorLog(), QString());
}

QTEST_MAIN(TestMClassChange)
#include "tst_mclasschange.moc"
