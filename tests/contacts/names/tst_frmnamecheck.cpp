/*
 * Tests the name check dialog by typing into its full-name box one key at a time and reading back
 * the labels for the name parts. DialogWorld wires the dialog to name word tables loaded from CSV
 * fixtures. The other cases build a NameWordDatabase over a reference file that is missing, empty,
 * garbage or the shipped one. The checks cover how typing and the company check box trigger a new
 * parse, the notice for two joined people, how an unusable database is reported once per opening
 * and recovers once the file becomes usable, and whether long parts fit their labels on an 800 x
 * 600 screen.
 */
#include "contacts/names/frmNameCheck.h"
#include "contacts/names/NameCorrectionFunctions.h"
#include "contacts/names/NameWordCsv.h"
#include "contacts/names/NameWordDatabase.h"
#include "platform/refdb/Database.h"
#include "platform/ui/HistoryTextBox.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace kw;
using namespace kw::contacts::names;

namespace {

// Members initialise in declaration order: env and words come before the dialog that takes them,
// and ui is bound last as a reference into the dialog's controls.
struct DialogWorld
{
    test::TestEnv env;
    FixedNameWordSource words{std::make_shared<const NameWordTables>(
        loadNameWordCsvFolder(QStringLiteral(KW_TEST_FIXTURES "/names")))};
    frmNameCheck dialog{words, env.messages, env.programFolder()};
    frmNameCheckUi &ui = dialog.controls();

    // Key by key, umlauts too.
    void type(const QString &text)
    {
        // Each character goes as its own key event carrying Key_unknown and the character as text,
        // so the dialog parses after every keystroke and non-ASCII letters arrive without needing
        // a key code.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, ui.txtFullname->lineEdit(), Qt::Key_unknown, QString(c), {});
    }
    // On the box itself: the row is wider than the part of it that takes clicks.
    void clickBusinessCheck()
    {
        // x = 6 at half the height lands near the left edge, beside the indicator, instead of the
        // widget centre that mouseClick uses by default.
        QTest::mouseClick(ui.chkBusinessCheck, Qt::LeftButton, {}, QPoint(6, ui.chkBusinessCheck->height() / 2));
    }
    // Title, first, middle, last, suffix and the notice as the labels hold them.
    QStringList shown() const
    {
        // Six entries in this order, matching the shown column of the data rows.
        return {ui.lblTitle->text(),    ui.lblFirstname->text(), ui.lblMiddleName->text(),
                ui.lblLastName->text(), ui.lblSuffix->text(),    ui.lblDes->text()};
    }
};

const QString kNotice = QStringLiteral("Es wurde ein Firmenname erkannt!");
// The shipped reference database, used as the good file in the long-part test and copied in to
// make a broken file usable again.
const QString kShipped = QStringLiteral(KW_DATA_DIR "/KontorwerkPub.db");

// Same key-by-key typing as DialogWorld::type, for dialogs built outside DialogWorld.
void typeInto(frmNameCheck &dialog, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, dialog.controls().txtFullname->lineEdit(), Qt::Key_unknown, QString(c), {});
}

// Every full name of the demo profile, wherever it stands in the JSON.
void collectFullNames(const QJsonValue &value, QStringList &names)
{
    // Arrays and objects are searched recursively, and scalars elsewhere are ignored.
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectFullNames(v, names);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The key matches case-insensitively; a FullName whose value is not a string falls to
            // the else branch and is searched like any other value.
            if (it.key().compare(QLatin1String("FullName"), Qt::CaseInsensitive) == 0 && it->isString())
                names << it->toString();
            else
                collectFullNames(*it, names);
        }
    }
}

} // namespace

class TestFrmNameCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedName_data();
    void typedName();
    void followsTypingAndTheCheckBox();
    void twoPeopleAreShownLeftAlone();
    void unusableDatabaseIsToldOncePerOpening_data();
    void unusableDatabaseIsToldOncePerOpening();
    void longPartsAreShownInFull_data();
    void longPartsAreShownInFull();
};

void TestFrmNameCheck::typedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("checkBusiness");
    QTest::addColumn<QStringList>("shown");
    // The expected title has two blanks between the salutation and the doctor title; in the row
    // below, "Frau" is expected although no salutation is typed.
    QTest::newRow("salutation, doctor title and double first name")
        << "Herr Dr. Hans-Peter Meier" << true << QStringList{"Herr  Dr.", "Hans-Peter", "", "Meier", "", ""};
    QTest::newRow("ampersand doubled in the label, company notice with the parts")
        << "Müller & Söhne" << true << QStringList{"", "", "", "Müller && Söhne", "", kNotice};
    QTest::newRow("box unticked: never a notice")
        << "Müller & Söhne" << false << QStringList{"", "", "", "Müller && Söhne", "", ""};
    QTest::newRow("middle name and suffix")
        << "Anna Maria Roth jun." << true << QStringList{"Frau", "Anna", "Maria", "Roth", "jun.", ""};
    // For two people all five parts stay empty and only TwoPeopleNotice shows, whether the box is
    // ticked or not.
    const QStringList leftAlone{"", "", "", "", "", TwoPeopleNotice};
    QTest::newRow("two salutations joined: left alone") << "Herr und Frau Max Mustermann" << true << leftAlone;
    QTest::newRow("two first names joined by an ampersand: two people, not a company")
        << "Katharina & Peter Schneider" << true << leftAlone;
    QTest::newRow("two first names joined, box unticked") << "Max und Erika Mustermann" << false << leftAlone;
}

void TestFrmNameCheck::typedName()
{
    QFETCH(QString, typed);
    QFETCH(bool, checkBusiness);
    QFETCH(QStringList, shown);
    DialogWorld w;
    // Set before typing, so the very first parse already sees the box state.
    w.ui.chkBusinessCheck->setChecked(checkBusiness);
    w.type(typed);
    QCOMPARE(w.shown(), shown);
    // The label shows each "&" once.
    QCOMPARE(w.ui.lblLastName->buddy(), w.ui.txtFullname);
}

void TestFrmNameCheck::followsTypingAndTheCheckBox()
{
    DialogWorld w;
    w.ui.chkBusinessCheck->setChecked(true);
    w.type("Anna");
    QCOMPARE(w.shown(), (QStringList{"Frau", "Anna", "", "", "", ""}));
    // Typing appends to the line, so each step parses everything typed so far.
    w.type(" Roth");
    QCOMPARE(w.shown(), (QStringList{"Frau", "Anna", "", "Roth", "", ""}));
    w.type(" GmbH");
    // Adding " GmbH" brings the company notice while the person parts stay as they were.
    QCOMPARE(w.shown(), (QStringList{"Frau", "Anna", "", "Roth GmbH", "", kNotice}));
    // A click alone parses the unchanged text again.
    w.ui.chkBusinessCheck->click();
    QCOMPARE(w.ui.lblDes->text(), "");
    w.ui.chkBusinessCheck->click();
    QCOMPARE(w.ui.lblDes->text(), kNotice);
    w.ui.txtFullname->lineEdit()->clear();
    QCOMPARE(w.shown(), QStringList(6, QString()));
    // No message box may appear in any of these steps.
    QVERIFY(w.env.box.shown.isEmpty());
    QCOMPARE(w.ui.txtFullname->historyFile(), w.env.programFolder() + "/Preferences/Fullname.dat");
    QCOMPARE(w.ui.txtFullname->listTitle(), "Namen");
}

// Typed and clicked as a person does: the notice comes with the joined
// second first name and stays when the company check is clicked; taking the
// second person away again shows the parts of the first.
void TestFrmNameCheck::twoPeopleAreShownLeftAlone()
{
    // Shown and exposed so that real mouse and key events reach the widgets.
    DialogWorld w;
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    QLineEdit *edit = w.ui.txtFullname->lineEdit();
    w.clickBusinessCheck();
    QVERIFY(w.ui.chkBusinessCheck->isChecked());
    QTest::keyClicks(edit, "Katharina &");
    // With only one person typed, the lone "&" lands in the last-name label, doubled for display.
    QCOMPARE(w.shown(), (QStringList{"Frau", "Katharina", "", "&&", "", kNotice})); // no second person yet
    QTest::keyClicks(edit, " Peter Schneider");
    QCOMPARE(w.shown(), (QStringList{"", "", "", "", "", TwoPeopleNotice}));
    // Unticking the box does not remove the two-people notice.
    w.clickBusinessCheck();
    QVERIFY(!w.ui.chkBusinessCheck->isChecked());
    QCOMPARE(w.ui.lblDes->text(), TwoPeopleNotice);
    // " & Peter Schneider" is 18 characters, so 18 backspaces take the 27-character line back to
    // "Katharina".
    for (int i = 0; i < int(QString(" & Peter Schneider").size()); ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(w.shown(), (QStringList{"Frau", "Katharina", "", "", "", ""}));
    QVERIFY(w.env.box.shown.isEmpty());
}

void TestFrmNameCheck::unusableDatabaseIsToldOncePerOpening_data()
{
    // A null QByteArray means no file is written; QByteArray("") is non-null, so it creates an
    // empty file.
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("said");       // in the box, German
    QTest::addColumn<QString>("logged");     // SQLite's own text, in the log only
    const QString broken = QString::fromUtf8("ist beschädigt oder unvollständig.");
    QTest::newRow("missing") << QByteArray() << "wurde nicht gefunden" << "";
    QTest::newRow("empty file") << QByteArray("") << broken << "no such table";
    // 12 bytes repeated 400 times gives a 4800-byte file that is not a database.
    QTest::newRow("not a database") << QByteArray("kein SQLite\n").repeated(400) << broken << "file is not a database";
}

void TestFrmNameCheck::unusableDatabaseIsToldOncePerOpening()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    QFETCH(QString, logged);
    test::TestEnv env;
    const QString path = env.path("KontorwerkPub.db");
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    refdb::Database database(path);
    // One database and one word source serve both openings of the dialog below.
    NameWordDatabase words(database);
    {
        frmNameCheck dialog(words, env.messages, env.programFolder());
        typeInto(dialog, QStringLiteral("Hans Meier"));
        // The click makes the dialog parse the same text again, yet the box count must stay at one
        // within this opening.
        dialog.controls().chkBusinessCheck->click();
        QCOMPARE(env.box.shown.size(), 1);
        const QString prompt = env.box.shown.first().prompt;
        // The prompt must hold the fixed number text, the German reason and the file path.
        QVERIFY2(prompt.contains(QStringLiteral("Nr.: 2502 /")) && prompt.contains(said), qPrintable(prompt));
        QVERIFY2(prompt.contains(path), qPrintable(prompt));
        if (!logged.isEmpty()) {
            // SQLite's own error text goes to the error log only, never into the box.
            QVERIFY2(!prompt.contains(logged), qPrintable(prompt));
            QVERIFY2(env.errorLog().contains(logged), qPrintable(env.errorLog()));
        }
        QCOMPARE(dialog.controls().lblLastName->text(), QString());

        // Once the file is usable the same opening shows the parts again.
        QFile::remove(path);
        QVERIFY(QFile::copy(kShipped, path));
        // "Hans Meier" plus "n" gives "Hans Meiern"; the last name shows again, so the file is
        // read again within the same opening, and no second box appears.
        typeInto(dialog, QStringLiteral("n"));
        QCOMPARE(dialog.controls().lblLastName->text(), QStringLiteral("Meiern"));
        QCOMPARE(env.box.shown.size(), 1);
    }
    // The next opening tells it again.
    QFile::remove(path);
    // After the file is removed again, a fresh dialog reports the problem anew, bringing the box
    // count to two.
    frmNameCheck again(words, env.messages, env.programFolder());
    typeInto(again, QStringLiteral("Anna"));
    QCOMPARE(env.box.shown.size(), 2);
    QVERIFY(env.box.shown.last().prompt.contains(QStringLiteral("Nr.: 2502 /")));
}

// The demo profile's name with the longest title.
QString longestDemoTitleName(NameWordSource &words, Messages &messages)
{
    QFile json(QStringLiteral(KW_DATA_DIR "/profiles/sample.json"));
    // An unreadable file gives an empty name.
    if (!json.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // The root is read as an object before the recursive search.
    collectFullNames(QJsonDocument::fromJson(json.readAll()).object(), names);
    QString longestName, longestTitle;
    for (const QString &name : std::as_const(names)) {
        const std::optional<ParsedName> parsed = ParseFullName(name, false, words, messages);
        // Names that fail to parse are skipped; the strict comparison keeps the earlier name on a
        // tie.
        if (parsed && parsed->Title.size() > longestTitle.size()) {
            longestName = name;
            longestTitle = parsed->Title;
        }
    }
    return longestName;
}

void TestFrmNameCheck::longPartsAreShownInFull_data()
{
    QTest::addColumn<QString>("fullName"); // empty: the demo profile's longest title
    QTest::addColumn<QString>("title");
    // The expected title, with three blanks, is given exactly as the dialog must show it.
    QTest::newRow("longest title of the demo profile") << "" << "Frau   Dipl.-Ing.";
    QTest::newRow("every part long at once")
        << QString::fromUtf8("Frau Prof. Dr. med. Dipl.-Ing. Anna-Katharina Maria-Theresia "
                             "Müller-Lüdenscheidt-Hohenberg M.Sc. MBA")
        << "Frau Prof. Dr. med. Dipl.-Ing.";
}

// Typed into the dialog as shown on an 800 x 600 screen: each box shows its
// part whole, and the dialog fits the screen.
void TestFrmNameCheck::longPartsAreShownInFull()
{
    QFETCH(QString, fullName);
    QFETCH(QString, title);
    test::TestEnv env;
    refdb::Database database(kShipped);
    NameWordDatabase words(database);
    if (fullName.isEmpty())
        fullName = longestDemoTitleName(words, env.messages);
    frmNameCheck dialog(words, env.messages, env.programFolder());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeInto(dialog, fullName);
    // Lets pending layout and resize events run before the labels are measured.
    QCoreApplication::processEvents();
    const frmNameCheckUi &ui = dialog.controls();
    QCOMPARE(ui.lblTitle->text(), title);
    for (const QLabel *label : {ui.lblTitle, ui.lblFirstname, ui.lblMiddleName, ui.lblLastName, ui.lblSuffix}) {
        // The width needed is measured with the label's own font, and contentsRect leaves out its
        // margins.
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(label->contentsRect().width() >= needed,
                 qPrintable(QStringLiteral("%1: %2 px for \"%3\"")
                                .arg(label->objectName()).arg(label->contentsRect().width()).arg(label->text())));
    }
    // frameGeometry includes the window frame, so the whole window must fit 800 x 600.
    QVERIFY2(dialog.frameGeometry().width() <= 800 && dialog.frameGeometry().height() <= 600,
             qPrintable(QStringLiteral("%1 x %2").arg(dialog.frameGeometry().width()).arg(dialog.frameGeometry().height())));
    QVERIFY(env.box.shown.isEmpty());
}

QTEST_MAIN(TestFrmNameCheck)
#include "tst_frmnamecheck.moc"
