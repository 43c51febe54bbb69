/*
 * Tests the replace dialog over the replace fixture profile. It covers which fields are listed for
 * the marked folder's class, how the check boxes hide and lock one another, that a run locks the
 * dialog and reports a count, and that undo restores the profile dump exactly. Opened builds a
 * ReplaceContext from a ReplaceWorld. Its working-set callback notes the mode it was asked for and
 * returns the Kontakte folder or an empty set. The view's yield hook calls onYield, which tests
 * replace to sample control state while a run is in progress. Messages go to the environment's
 * box, and the tests compare its prompts.
 */
#include "ReplaceWorld.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/HistoryTextBox.h"
#include "replace/frmReplace.h"
#include "support/ViewText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kw;
using namespace kw::replace;

// QtTest runs these slots in the order they are declared, and each _data slot supplies the rows
// for its partner.
class TestFrmReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load_data();
    void load();
    void interlocks_data();
    void interlocks();
    void runLocksTheDialogAndItsRecordEndsWithIt();
    void replaceAndUndoOnContacts();
    void typeAheadMovesWithoutChoosing_data();
    void typeAheadMovesWithoutChoosing();
    void noFieldSaysSo();
    void undoButtonAfterRuns_data();
    void undoButtonAfterRuns();
    void controlsAfterRunAndUndo();
    void messageClassRunAndUndo_data();
    void messageClassRunAndUndo();
    void boxesKeepTheirHeight_data();
    void boxesKeepTheirHeight();
};

namespace {

// The dialog over the test profile, with the marked folder's class and the
// ticked folders given by the test.
struct Opened
{
    // Declared first, so the profile exists before open builds a dialog over it.
    test::ReplaceWorld w;
    // Returned to the dialog through the marked-class callback when it loads.
    QString marked = QStringLiteral("IPM.Contact");
    // When false, the working-set callback returns an empty WorkingSet in place of the Kontakte
    // folder.
    bool setOk = true;
    QString askedMode;
    // Does nothing by default; tests assign a lambda to inspect the dialog in the middle of a run.
    std::function<void()> onYield = [] {};

    // Each call builds a new dialog over the same world. The callbacks capture this, so the Opened
    // must outlive every dialog it opened; each test declares the dialog after it for that reason.
    std::unique_ptr<frmReplace> open()
    {
        w.view.onYield = [this](int) { onYield(); };
        ReplaceContext ctx{{w.env.settings,
                            w.env.messages,
                            w.view,
                            {},
                            [this](const QString &mode) {
                                askedMode = mode;
                                // Notes the mode so load can check the dialog asks with the marked
                                // class.
                                return setOk ? w.set({QStringLiteral("Kontakte")}) : WorkingSet{};
                            }},
                           w.env.programFolder(),
                           [this] { return marked; },
                           [this] { return w.ns(); }};
        return std::make_unique<frmReplace>(std::move(ctx));
    }
};

void select(frmReplace &dlg, const QStringList &captions)
{
    for (const QString &caption : captions) {
        const auto found = dlg.controls().lstFields->findItems(caption, Qt::MatchExactly);
        // On failure QVERIFY returns only from this helper; the failure is still recorded for the
        // test.
        QVERIFY2(found.size() == 1, qPrintable(caption));
        found[0]->setSelected(true);
    }
}

// Clicks an entry of the field list as a person would.
void clickEntry(frmReplace &dlg, const QString &caption)
{
    QListWidget *list = dlg.controls().lstFields;
    const auto found = list->findItems(caption, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(caption));
    // Scrolls first so that the item's rectangle lies inside the viewport before the click lands
    // at its centre.
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

QStringList selectedCaptions(const QListWidget *list)
{
    // Captions come back in list order, not in the order they were chosen.
    QStringList out;
    for (int k = 0; k < list->count(); ++k) {
        if (list->item(k)->isSelected())
            out << list->item(k)->text();
    }
    return out;
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The controls the run locks, one digit each: enabled and visible for
// cmdReplace, txtFind, txtReplace, chkLeer, chkReplace, chkWord, then
// cmdUndo enabled and the busy bar running.
QString lockState(const frmReplaceUi &ui)
{
    // For example "111111 00" when idle and "000000 01" while a run is going.
    QString out;
    for (const QWidget *w : std::initializer_list<const QWidget *>{ui.cmdReplace, ui.txtFind, ui.txtReplace, ui.chkLeer,
                                                                  ui.chkReplace, ui.chkWord})
        out += w->isEnabled() && w->isVisible() ? u'1' : u'0';
    out += u' ';
    out += ui.cmdUndo->isEnabled() ? u'1' : u'0';
    out += ui.sevWaitBar1->isRunning() ? u'1' : u'0';
    return out;
}

} // namespace

void TestFrmReplace::load_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("setOk");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QStringList>("prompts");
    // 95 fields for contacts and 6 for appointments, with no message.
    QTest::newRow("contact folder") << "IPM.Contact" << true << 95 << QStringList();
    QTest::newRow("appointment folder") << "IPM.Appointment" << true << 6 << QStringList();
    // A class derived from IPM.Contact gets no field list and a hint instead; only the exact class
    // is recognised.
    QTest::newRow("derived class") << "IPM.Contact.Kunde" << true << 0 << QStringList{"Kein gültiger Ordner gewählt."};
    // With no working set the list stays empty and no message is shown, though the mode was still
    // asked for.
    QTest::newRow("no working set") << "IPM.Contact" << false << 0 << QStringList();
}

void TestFrmReplace::load()
{
    QFETCH(QString, marked);
    QFETCH(bool, setOk);
    QFETCH(int, fields);
    QFETCH(QStringList, prompts);
    Opened o;
    o.marked = marked;
    o.setOk = setOk;
    const auto dlg = o.open();
    const frmReplaceUi &ui = dlg->controls();
    // Every row, including the one with no working set, must ask for the working set with the
    // marked class.
    QCOMPARE(o.askedMode, marked);
    QCOMPARE(ui.lstFields->count(), fields);
    if (fields > 0)
        QCOMPARE(ui.lstFields->item(0)->text(), replaceItemType(marked)->fields[0].caption);
    QCOMPARE(o.w.env.box.prompts(), prompts);
    // Replace can only be clicked when there are fields to choose from.
    QCOMPARE(ui.cmdReplace->isEnabled(), fields > 0);
    QVERIFY(!ui.cmdUndo->isEnabled());
    QCOMPARE(dlg->objectName(), "frmReplace");
}

void TestFrmReplace::interlocks_data()
{
    // Clicks: w chkWord, l chkLeer, r chkReplace, u chkUserDef. State, one
    // digit each: txtFind visible; chkWord ticked, enabled; chkLeer ticked,
    // enabled; chkReplace ticked, enabled; txtUserDef enabled.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("state");
    // As loaded: search shown, all three boxes unticked and enabled, user field enabled.
    QTest::newRow("as loaded") << "" << "10101011";
    // After whole word then fill-empty: search hidden, whole word still ticked but disabled,
    // replace-content disabled.
    QTest::newRow("fill-empty over whole word keeps it ticked") << "wl" << "01011001";
    QTest::newRow("fill-empty ticked and unticked") << "ll" << "10101011";
    QTest::newRow("replace-content hides the search") << "r" << "00000111";
    // chkLeer is disabled after "r", and click() on a disabled button does nothing, so the state
    // matches the "r" row.
    QTest::newRow("replace-content locks out fill-empty") << "rl" << "00000111";
    QTest::newRow("user field ticked") << "u" << "10101011";
    // Unticking the user field disables its text box; ticking it once leaves the state as loaded.
    QTest::newRow("user field unticked") << "uu" << "10101010";
}

void TestFrmReplace::interlocks()
{
    QFETCH(QString, clicks);
    QFETCH(QString, state);
    Opened o;
    const auto dlg = o.open();
    dlg->show();
    const frmReplaceUi &ui = dlg->controls();
    for (QChar c : clicks)
        (c == u'w' ? ui.chkWord : c == u'l' ? ui.chkLeer : c == u'r' ? ui.chkReplace : ui.chkUserDef)->click();
    QString now;
    for (bool b : {ui.txtFind->isVisible(), ui.chkWord->isChecked(), ui.chkWord->isEnabled(), ui.chkLeer->isChecked(),
                   ui.chkLeer->isEnabled(), ui.chkReplace->isChecked(), ui.chkReplace->isEnabled(),
                   ui.txtUserDef->isEnabled()})
        now += b ? u'1' : u'0';
    QCOMPARE(now, state);
}

void TestFrmReplace::runLocksTheDialogAndItsRecordEndsWithIt()
{
    Opened o;
    QStringList during;
    auto dlg = o.open();
    dlg->show();
    const frmReplaceUi &ui = dlg->controls();
    // Tries to close the dialog at each yield, then notes whether it is still visible and which
    // controls are locked.
    o.onYield = [&] {
        dlg->close();
        during << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(dlg->isVisible())
                      .arg(ui.frFields->isEnabled())
                      .arg(ui.txtFind->isEnabled())
                      .arg(ui.chkUserDef->isEnabled())
                      .arg(ui.cmdReplace->isEnabled())
                      .arg(ui.cmdUndo->isEnabled())
                      .arg(ui.sevWaitBar1->isRunning());
    };
    ui.txtFind->setText("roth");
    // Every field the run needs is still empty, so no yield happens and the list stays empty.
    ui.cmdReplace->click(); // no field, no user-defined field: no run, only the hint
    QVERIFY(during.isEmpty());
    QCOMPARE(o.w.env.box.prompts(), QStringList{"Bitte wählen Sie mindestens ein Feld aus."});
    o.w.env.box.shown.clear();

    select(*dlg, {"Nachname"});
    ui.chkUserDef->click();
    ui.txtUserDef->setText("Kundennummer");
    ui.txtReplace->setText("Rot");
    ui.cmdReplace->click();
    // The run over this profile yields four times, and the hook records each one.
    QCOMPARE(during.size(), 4);
    // The dialog stays visible although close was called, and everything that could start another
    // run is disabled.
    QCOMPARE(during.first(), "1 0 0 0 0 0 1"); // shown, locked, busy
    QVERIFY(ui.cmdUndo->isEnabled());
    // After the run the controls are enabled again, the bar has stopped and undo is offered.
    QVERIFY(ui.frFields->isEnabled() && !ui.sevWaitBar1->isRunning());

    // The undo record belongs to the dialog, so a new dialog over the same world starts without
    // one.
    dlg.reset();
    o.onYield = [] {};
    dlg = o.open();
    QVERIFY(!dlg->controls().cmdUndo->isEnabled());
    QVERIFY(dlg->undoRecord().empty());
    // The user-defined field name typed in the previous dialog comes back as the first history
    // entry.
    QCOMPARE(dlg->controls().txtUserDef->itemText(0), "Kundennummer");
}

// One run over every kind of change a contact folder offers: plain and
// composite fields, a note with tabs and line breaks, a date without a
// match, a distribution list in between, the user-defined field typed with
// blanks around it; then the undo gives the profile back as it was.
void TestFrmReplace::replaceAndUndoOnContacts()
{
    Opened o;
    const QJsonObject before = o.w.dump();
    const auto dlg = o.open();
    const frmReplaceUi &ui = dlg->controls();
    // Straße privat changes the street line inside the composite HomeAddress, which keeps its line
    // break and postcode line.
    select(*dlg, {"Betreff", "Geburtstag", "Notiz", "Straße geschäftlich", "Straße privat", "Straße weitere",
                  "Unternehmensname"});
    ui.chkUserDef->click();
    // Typed with blanks around it; the field Kundennummer must still be found, as C001's value
    // below shows.
    ui.txtUserDef->setText("  Kundennummer ");
    // Uppercase with ß, yet "straße" in the fixture matches, so the search ignores case;
    // "Gartenstrasse" with ss does not match.
    ui.txtFind->setText(QStringLiteral("STRAßE"));
    ui.txtReplace->setText("Str.");
    ui.cmdReplace->click();

    // The note alone takes three replacements and four other fields change, so the five counted
    // are not single matches.
    QCOMPARE(o.w.env.box.prompts(), QStringList{"5 Ersetzungen wurden vorgenommen."});
    QCOMPARE(o.w.field("C001", "HomeAddress"), "HauptStr. 5\r\n80331 München");
    QCOMPARE(o.w.field("C001", "Body"), "Str., Hausnummer:\tStr.\nneue Str.");
    QCOMPARE(o.w.field("C001", "Birthday"), "12.03.1980");
    QCOMPARE(o.w.userField("C001", "Kundennummer"), "Str.-7");
    // Matches inside a word are replaced, since whole word is not ticked: "Straßenbau" becomes
    // "Str.nbau".
    QCOMPARE(o.w.field("C002", "CompanyName"), "Weiß Str.nbau AG");
    QCOMPARE(o.w.field("C002", "BusinessAddressStreet"), "Gartenstrasse 2");
    // C003 is a distribution list; its subject keeps Straße though Betreff was chosen.
    QCOMPARE(o.w.field("C003", "Subject"), "Straße Verteiler");
    QCOMPARE(o.w.field("C004", "OtherAddress"), "LindenStr. 9");
    // A contact without the user-defined field does not get one from the run.
    QVERIFY(!o.w.ns()->GetItemFromID("C002")->UserProperties()->Find("Kundennummer"));

    o.w.env.box.shown.clear();
    ui.cmdUndo->click();
    QCOMPARE(o.w.env.box.prompts(), QStringList{"5 Ersetzungen rückgängig gemacht."});
    QVERIFY(!ui.cmdUndo->isEnabled());
    QCOMPARE(o.w.dump(), before);
}

void TestFrmReplace::typeAheadMovesWithoutChoosing_data()
{
    // Steps: a text is typed as it stands; "<Space>" and "<Down>" press the key.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("a caption's start moves the current entry only")
        << QStringList{"Firma"} << "Faxnummer geschäftlich" << QStringList();
    QTest::newRow("a whole caption moves the current entry only")
        << QStringList{"Vorname"} << "Vorname" << QStringList();
    QTest::newRow("space chooses the current entry") << QStringList{"Vorname", "<Space>"} << "Vorname"
                                                     << QStringList{"Vorname"};
    QTest::newRow("space again lets it go") << QStringList{"Vorname", "<Space>", "<Space>"} << "Vorname"
                                            << QStringList();
    // Down moves to the next caption in list order, Nachname to Nachrichtenklasse, and chooses
    // nothing.
    QTest::newRow("arrow keys move without choosing") << QStringList{"Nachname", "<Down>"} << "Nachrichtenklasse"
                                                      << QStringList();
    QTest::newRow("a choice stays while moving on") << QStringList{"Nachname", "<Space>", "<Down>", "<Down>"}
                                                    << "Name (vollständig) !" << QStringList{"Nachname"};
}

void TestFrmReplace::typeAheadMovesWithoutChoosing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, current);
    QFETCH(QStringList, chosen);
    Opened o;
    const auto dlg = o.open();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QListWidget *list = dlg->controls().lstFields;
    list->setFocus();
    for (const QString &step : steps) {
        if (step == u"<Space>")
            QTest::keyClick(list, Qt::Key_Space);
        else if (step == u"<Down>")
            QTest::keyClick(list, Qt::Key_Down);
        else
            QTest::keyClicks(list, step);
    }
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(), current);
    // The current entry and the chosen ones differ: only Space chooses.
    QCOMPARE(selectedCaptions(list), chosen);
}

// Typing a caption chooses nothing, so "Ersetzen" right after it must tell
// the user rather than run on no field or do nothing without a sign.
void TestFrmReplace::noFieldSaysSo()
{
    Opened o;
    const QJsonObject before = o.w.dump();
    const auto dlg = o.open();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const frmReplaceUi &ui = dlg->controls();
    // Per typeAheadMovesWithoutChoosing, typing only moves the current entry, so no field is
    // chosen.
    QTest::keyClicks(ui.lstFields, "Nachname");
    typeInto(ui.txtFind, "Roth");
    typeInto(ui.txtReplace, "Rot");
    QTest::mouseClick(ui.cmdReplace, Qt::LeftButton);

    QCOMPARE(o.w.env.box.shown.size(), 1);
    QCOMPARE(o.w.env.box.shown[0].prompt, "Bitte wählen Sie mindestens ein Feld aus.");
    QCOMPARE(o.w.env.box.shown[0].buttons, ui::mb::Exclamation);
    QCOMPARE(o.w.env.box.shown[0].title, "Hinweis!");
    // After the hint nothing is locked: all six controls are enabled and visible, undo is off and
    // the bar has stopped.
    QCOMPARE(lockState(ui), "111111 00");
    QCOMPARE(o.w.dump(), before);
}

void TestFrmReplace::undoButtonAfterRuns_data()
{
    // Steps: "replace X>Y" in "Nachname", "undo"; cmdUndo afterwards, and the
    // messages of the last step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("undoEnabled");
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("as loaded") << QStringList() << false << QStringList();
    // Exactly one value in Nachname contains "roth".
    QTest::newRow("a run that changed something enables undo")
        << QStringList{"replace roth>Rot"} << true << QStringList{"1 Ersetzungen wurden vorgenommen."};
    QTest::newRow("a run that changed nothing leaves it disabled")
        << QStringList{"replace xyz>Rot"} << false << QStringList{"0 Ersetzungen wurden vorgenommen."};
    QTest::newRow("the undo disables it") << QStringList{"replace roth>Rot", "undo"} << false
                                          << QStringList{"1 Ersetzungen rückgängig gemacht."};
    QTest::newRow("a run after the undo enables it again")
        << QStringList{"replace roth>Rot", "undo", "replace e>E"} << true
        << QStringList{"2 Ersetzungen wurden vorgenommen."};
    // The undo reports only the second run's 2 and then disables the button, although the first
    // run's changes remain.
    QTest::newRow("undo of the second run") << QStringList{"replace roth>Rot", "replace e>E", "undo"} << false
                                            << QStringList{"2 Ersetzungen rückgängig gemacht."};
}

void TestFrmReplace::undoButtonAfterRuns()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, undoEnabled);
    QFETCH(QStringList, prompts);
    Opened o;
    const auto dlg = o.open();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const frmReplaceUi &ui = dlg->controls();
    // Chosen once; the choice lasts through every run and undo that follows.
    clickEntry(*dlg, "Nachname");
    for (const QString &step : steps) {
        o.w.env.box.shown.clear();
        if (step == u"undo") {
            QTest::mouseClick(ui.cmdUndo, Qt::LeftButton);
            continue;
        }
        // For "replace roth>Rot" this gives "roth>Rot", which splits into "roth" to find and "Rot"
        // to put in its place.
        const QString texts = step.section(u' ', 1);
        typeInto(ui.txtFind, texts.section(u'>', 0, 0));
        typeInto(ui.txtReplace, texts.section(u'>', 1));
        QTest::mouseClick(ui.cmdReplace, Qt::LeftButton);
    }
    QCOMPARE(ui.cmdUndo->isEnabled(), undoEnabled);
    QCOMPARE(o.w.env.box.prompts(), prompts);
    // A disabled button takes no click: the undo is not repeated.
    o.w.env.box.shown.clear();
    // Only rows where undo is disabled check that a click on it does nothing.
    if (!undoEnabled) {
        QTest::mouseClick(ui.cmdUndo, Qt::LeftButton);
        QVERIFY(o.w.env.box.shown.isEmpty());
    }
}

// The run and the undo lock what could start another one and give every
// control back as the interlocks left it: "fill empty fields" ticked before
// the run still hides the search and locks its neighbours afterwards.
void TestFrmReplace::controlsAfterRunAndUndo()
{
    Opened o;
    QStringList during;
    const auto dlg = o.open();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const frmReplaceUi &ui = dlg->controls();
    o.onYield = [&] { during << lockState(ui); };
    clickEntry(*dlg, "Spitzname");
    QTest::mouseClick(ui.chkLeer, Qt::LeftButton);
    typeInto(ui.txtReplace, "Spitz");
    // Fill-empty hides txtFind and locks whole word and replace-content: 1, 0, 1, 1, 0, 0.
    QCOMPARE(lockState(ui), "101100 00");

    QTest::mouseClick(ui.cmdReplace, Qt::LeftButton);
    // Three items had an empty nickname and now hold "Spitz".
    QCOMPARE(o.w.env.box.prompts(), QStringList{"3 Ersetzungen wurden vorgenommen."});
    QCOMPARE(during.first(), "000000 01");
    // The same mask as before the run, with undo now enabled; chkLeer stays ticked and the chosen
    // field stays chosen.
    QCOMPARE(lockState(ui), "101100 10");
    QVERIFY(ui.chkLeer->isChecked());
    QCOMPARE(selectedCaptions(ui.lstFields), QStringList{"Spitzname"});

    during.clear();
    QTest::mouseClick(ui.cmdUndo, Qt::LeftButton);
    QCOMPARE(during.first(), "000000 01");
    // After the undo the mask is back to the state before the run.
    QCOMPARE(lockState(ui), "101100 00");
}

void TestFrmReplace::messageClassRunAndUndo_data()
{
    // find empty: "Feldinhalt durch neuen Text ersetzen" ticked instead.
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("classAfterRun");
    QTest::addColumn<QStringList>("runPrompts");
    QTest::addColumn<QStringList>("undoPrompts");
    QTest::newRow("part of the class replaced, then undone")
        << "Contact" << "Kontakt" << "IPM.Kontakt" << QStringList{"3 Ersetzungen wurden vorgenommen."}
        << QStringList{"3 Ersetzungen rückgängig gemacht."};
    // An empty class is refused for all three contacts: 0 done and 3 failed, and the undo has
    // nothing to report.
    QTest::newRow("class replaced by nothing is refused")
        << "" << "" << "IPM.Contact"
        << QStringList{"0 Ersetzungen wurden vorgenommen.",
                       "3 Ersetzungen schlugen fehl. Überprüfen Sie die Berechtigungen."}
        << QStringList();
}

// The message class is held apart from the fields; the run and the undo
// must still treat it like one, and the profile ends as it began.
void TestFrmReplace::messageClassRunAndUndo()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, classAfterRun);
    QFETCH(QStringList, runPrompts);
    QFETCH(QStringList, undoPrompts);
    Opened o;
    const QJsonObject before = o.w.dump();
    const auto dlg = o.open();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    const frmReplaceUi &ui = dlg->controls();
    clickEntry(*dlg, "Nachrichtenklasse");
    if (find.isEmpty())
        QTest::mouseClick(ui.chkReplace, Qt::LeftButton);
    else
        typeInto(ui.txtFind, find);
    typeInto(ui.txtReplace, replacement);
    QTest::mouseClick(ui.cmdReplace, Qt::LeftButton);
    QCOMPARE(o.w.env.box.prompts(), runPrompts);
    // C001, C002 and C004 are contacts, and only "Contact" inside IPM.Contact is replaced.
    for (const char *contact : {"C001", "C002", "C004"})
        QCOMPARE(o.w.field(contact, "MessageClass"), classAfterRun);
    // The distribution list keeps its class in both rows.
    QCOMPARE(o.w.field("C003", "MessageClass"), "IPM.DistList");

    o.w.env.box.shown.clear();
    QTest::mouseClick(ui.cmdUndo, Qt::LeftButton);
    QCOMPARE(o.w.env.box.prompts(), undoPrompts);
    QCOMPARE(o.w.dump(), before);
}

void TestFrmReplace::boxesKeepTheirHeight_data()
{
    QTest::addColumn<QSize>("size"); // empty: as it opens; 0 in a dimension: its least
    QTest::addColumn<bool>("findHidden");
    QTest::newRow("as it opens on 800 x 600") << QSize() << false;
    QTest::newRow("at its least size") << QSize(0, 0) << false;
    QTest::newRow("least width, tall") << QSize(0, 560) << false;
    QTest::newRow("wide, least height") << QSize(784, 0) << false;
    QTest::newRow("least size, search box hidden") << QSize(0, 0) << true;
}

// On a small screen (the offscreen one is 800 x 600) and at every size the
// dialog can be given, each box keeps the height it needs, so typed text
// shows whole, and the dialog still fits the screen.
void TestFrmReplace::boxesKeepTheirHeight()
{
    QFETCH(QSize, size);
    QFETCH(bool, findHidden);
    Opened o;
    const auto dlg = o.open();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    if (findHidden)
        QTest::mouseClick(dlg->controls().chkLeer, Qt::LeftButton);
    // The least size must fit 784 x 560, the largest size the rows give the dialog.
    QVERIFY(dlg->minimumWidth() <= 784 && dlg->minimumHeight() <= 560);
    if (size.isValid())
        dlg->resize(size.expandedTo(dlg->minimumSize()));
    QTest::keyClicks(dlg->controls().txtUserDef, QString::fromUtf8("Kundennummer alt"));
    // Waits for the resize to take effect; with no size given, the dialog's size is compared with
    // itself.
    QTRY_COMPARE(dlg->size(), size.isValid() ? size.expandedTo(dlg->minimumSize()) : dlg->size());

    QList<QWidget *> boxes;
    for (QLineEdit *box : dlg->findChildren<QLineEdit *>()) {
        // A combo box's own editor is skipped because the combo box itself is counted below.
        if (!qobject_cast<QComboBox *>(box->parentWidget())) // not a combo box's own editor
            boxes.append(box);
    }
    for (QComboBox *box : dlg->findChildren<QComboBox *>())
        boxes.append(box);
    // Two line edits and one combo box; a change in that count fails here, before any heights are
    // checked.
    QCOMPARE(boxes.size(), 3);
    for (QWidget *box : boxes) {
        // A hidden box, such as txtFind in the findHidden row, has no height to check.
        if (!box->isVisible())
            continue;
        const QString name = QStringLiteral("%1 is %2 high").arg(box->objectName()).arg(box->height());
        QVERIFY2(box->height() >= box->minimumSizeHint().height(), qPrintable(name));
    }
    QVERIFY(dlg->controls().sevWaitBar1->height() >= dlg->controls().sevWaitBar1->minimumSizeHint().height());
    // The file is named after the row with blanks turned into dashes, e.g.
    // replace-at-its-least-size.
    QVERIFY(test::saveScreenshot(*dlg, QStringLiteral("replace-%1").arg(QTest::currentDataTag()).replace(' ', '-')));
}

QTEST_MAIN(TestFrmReplace)
#include "tst_frmreplace.moc"
