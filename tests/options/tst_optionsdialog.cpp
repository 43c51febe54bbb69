/*
 * Qt Test cases that drive the options dialog, its wizard and the main window's entries through a
 * test::OptionsWorld, which holds the settings store, the registry file, a recording message box,
 * a folder picker and a help viewer. Most cases open a dialog from the world, change controls
 * through frmOptionsUi, press OK with cmdOK_Click, and then read back the stored settings, the
 * prompts shown or the raw bytes of the settings file. The data-driven cases pair a _data function
 * that fills QTest rows with a body that fetches each column by name, so column names and types
 * must match on both sides.
 */
#include "OptionsWorld.h"

#include "app/Dispatch.h"
#include "contacts/telephone/TelSettings.h"
#include "options/NameRule.h"
#include "platform/ui/HistoryTextBox.h"
#include "shell/SettingNames.h"
#include "shell/frmHaupt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

using namespace kw;
using namespace kw::options;
using namespace kw::contacts::telephone;

namespace {

// Every stored control's value as the name rule writes it.
SettingValues shown(frmOptions &dialog)
{
    // The values come from the form's own valuesToSave, so a test can capture them before OK and
    // compare them with what the store holds afterwards.
    return dialog.form().valuesToSave();
}

// A value each kind of box accepts, different from the defaults.
QString otherValue(QWidget *control)
{
    const auto *edit = qobject_cast<QLineEdit *>(control);
    if (control->objectName() == "txtAttPath")
        return QStringLiteral("/Feld txtAttPath"); // a folder is given with its whole path
    // Free text gets the object name appended, so each control receives a value of its own rather
    // than one shared string.
    if (!edit || !edit->validator())
        return QStringLiteral("Feld ") + control->objectName(); // "F" makes it a layout too
    // Validated boxes try a digit and then a symbol, and the first one the validator calls
    // Acceptable is used; a box whose validator takes "7" gets "7".
    for (QString candidate : {QStringLiteral("7"), QStringLiteral("#")}) {
        // validate() takes the text and a cursor position by reference, which is why candidate is
        // a mutable copy and pos a local.
        int pos = 0;
        if (edit->validator()->validate(candidate, pos) == QValidator::Acceptable)
            return candidate;
    }
    // When neither candidate passes, the box is set to empty text.
    return {};
}

// Steps of the token editor: a token's Tag, "undo", "clear", or the box
// that gets the focus ("subject", "fileas").
void runEditorStep(frmOptionsUi &ui, const QString &step)
{
    // Only "subject" and "fileas" yield a line edit; every other step leaves focused null and
    // falls through to the button branches.
    QWidget *focused = step == "subject" ? ui.cmbSubjectLayout->lineEdit()
                       : step == "fileas" ? ui.cmbFileAsLayoutEx->lineEdit()
                                          : nullptr;
    if (focused) {
        // sendEvent delivers the FocusIn at once even though the dialog is never shown here, so
        // the editor switches its target box without a real focus change.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(focused, &in);
    } else if (step == "undo") {
        ui.roCommand1->click();
    } else if (step == "clear") {
        ui.cmdDelLayout->click();
    } else {
        // Separators such as "," or "(" are tokens too; the step is matched against each token's
        // tag, and a step that matches no tag clicks nothing.
        for (const LayoutToken &token : layoutTokens()) {
            if (token.tag == step)
                ui.cmdZeichen[token.index]->click();
        }
    }
}

} // namespace

// QTest runs each private slot as one case in declaration order and feeds each slot from the _data
// slot of the same name with that suffix.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedControlsFollowTheNameRule();
    void openingAndSavingKeepsTheDefaults();
    void saveThenLoadGivesEveryValueBack();
    void validationBlocksSaving_data();
    void validationBlocksSaving();
    void prioritySliders_data();
    void prioritySliders();
    void tokenEditor_data();
    void tokenEditor();
    void countryPresetsFillThePrefixes();
    void filterSwitchesItsSixControls();
    void failedWriteKeepsTheDialogOpen();
    void unreadableSettingsFileBlocksSaving();
    void demoChangesReachTheTools();
    void buttonsOpenTheTelephoneDialogsAndHelp();
    void helpOpensTheSectionOfTheTabShown_data();
    void helpOpensTheSectionOfTheTabShown();
    void mainWindowEntriesOpenTheWindows();
};

void TestOptionsDialog::storedControlsFollowTheNameRule()
{
    test::OptionsWorld w;
    const QSet<QString> known = test::knownSettingNames();
    const auto dialog = w.options();
    const auto wizard = w.wizard();
    // The options dialog and the wizard are checked the same way, each against the control list
    // its own UI hands to the name rule.
    const std::pair<QDialog *, QList<QWidget *>> windows[] = {{dialog.get(), dialog->controls().controls()},
                                                              {wizard.get(), wizard->controls().controls()}};
    // A prefix counts only when an upper-case letter follows, so "txtAttPath" matches while
    // "cmdOK" or "txtpath" do not.
    static const QRegularExpression prefix("^(txt|cmb|chk|opt)[A-Z]");
    for (const auto &[window, listed] : windows) {
        // The list the rule walks holds every prefixed input control of the window.
        QSet<QWidget *> prefixed;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            const bool input = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                || qobject_cast<QComboBox *>(w);
            // Push buttons are QAbstractButtons as well, so they are removed explicitly; check
            // boxes, radio buttons, line edits and combo boxes remain.
            if (input && !qobject_cast<QPushButton *>(w) && prefix.match(w->objectName()).hasMatch())
                prefixed.insert(w);
        }
        // Comparing sets checks membership only; the order of the listed controls is not tested
        // here.
        QCOMPARE(QSet<QWidget *>(listed.begin(), listed.end()), prefixed);
        QSet<QString> names;
        for (QWidget *control : listed) {
            const QString name = settingNameOf(control);
            // The check runs both ways: an empty setting name must come with Tag "n", and Tag "n"
            // must give an empty name.
            QCOMPARE(name.isEmpty(), control->property("Tag").toString() == "n");
            if (name.isEmpty())
                continue;
            QVERIFY2(known.contains(name), qPrintable(name + " is not a name of SettingNames.h"));
            // Two controls that map to the same setting name fail here, even when both names are
            // known.
            QVERIFY2(!names.contains(name), qPrintable(name + " is stored twice"));
            names.insert(name);
        }
    }
}

void TestOptionsDialog::openingAndSavingKeepsTheDefaults()
{
    test::OptionsWorld w;
    const auto dialog = w.options();
    // The removal's default (move) is what the dialog shows.
    QVERIFY(dialog->controls().chkMoveToFolder->isChecked());
    QVERIFY(!dialog->controls().chkDupDel->isChecked());
    // OK on an untouched dialog must raise no prompt and write every entry of Settings::defaults()
    // back unchanged.
    dialog->cmdOK_Click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(w.prompts(), QStringList());
    for (const auto &[name, value] : Settings::defaults())
        QCOMPARE(w.setting(name), value);
}

void TestOptionsDialog::saveThenLoadGivesEveryValueBack()
{
    test::OptionsWorld w;
    const auto first = w.options();
    frmOptionsUi &ui = first->controls();
    for (QWidget *control : ui.controls()) {
        // Each check box is flipped, so both a default true and a default false end up stored
        // differently.
        if (auto *check = qobject_cast<QCheckBox *>(control))
            check->toggle();
        else if (auto *option = qobject_cast<QRadioButton *>(control))
            option->setChecked(true); // the last of each group stays selected
        else if (!settingNameOf(control).isEmpty())
            qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control)->setText(otherValue(control))
                                                : qobject_cast<QComboBox *>(control)->setEditText(otherValue(control));
    }
    // Neither prefix matches "sld" or "fr", so the slider and the filter group are not in the
    // controls list and are changed by hand.
    ui.sldPrio[1]->setValue(0);
    ui.frFilterTel->setChecked(true);
    // The values are captured before OK, so the store is compared with what the form showed.
    const SettingValues saved = shown(*first);
    first->cmdOK_Click();
    QCOMPARE(w.prompts(), QStringList());
    for (const auto &[name, value] : saved)
        QCOMPARE(w.setting(name), value);

    SettingValues expected = saved;
    for (auto &[name, value] : expected) {
        // The editor opens on the FileAs layout whatever was stored.
        if (name == setting::SaveAs || name == setting::Betreff)
            value = name == setting::SaveAs ? "1" : "0";
    }
    // A second dialog from the same world loads from the store, and its form must show the
    // captured values again.
    QCOMPARE(shown(*w.options()), expected);
}

void TestOptionsDialog::validationBlocksSaving_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("messages"); // a text each message holds, in order

    // Messages follow tab order, not the order of the changes: the changes tick off groups 5, 1
    // and 3, yet the prompts name the tabs in their own order.
    QTest::newRow("three empty tabs: one message each, in tab order")
        << QStringList{"untick 5", "untick 1", "untick 3"} << QStringList{"Kalender", "Notizen", "Journal"};
    QTest::newRow("user field without a name does not count")
        << QStringList{"untick 0", "userfield "} << QStringList{"Registerkarte Kontakte"};
    QTest::newRow("user field with a name is enough") << QStringList{"untick 0", "userfield Kundennummer"}
                                                       << QStringList{};
    QTest::newRow("link mode without a field name") << QStringList{"link "} << QStringList{"Outlook ID"};
    QTest::newRow("link mode with a field name") << QStringList{"link Dublette"} << QStringList{};
    QTest::newRow("layout of separators only") << QStringList{"fileas , ( )"}
                                               << QStringList{"\"Layout für Speichern unter\""};
    QTest::newRow("empty subject layout") << QStringList{"subject "} << QStringList{"\"Layout für Betreff\""};
    QTest::newRow("layout in code letters") << QStringList{"fileas N,LV", "subject F"} << QStringList{};
    // Whatever order the changes come in, the prompts come as criteria, link field, file-as
    // layout, subject layout.
    QTest::newRow("every problem once, criteria first")
        << QStringList{"subject -", "link ", "untick 0", "fileas "}
        << QStringList{"Kontakte", "Outlook ID", "Speichern unter", "Betreff\""};
}

void TestOptionsDialog::validationBlocksSaving()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, messages);
    test::OptionsWorld w;
    const auto dialog = w.options();
    frmOptionsUi &ui = dialog->controls();
    for (const QString &change : changes) {
        // section(' ', 1) keeps everything after the first blank, blanks included, so "fileas , (
        // )" yields ", ( )" and "userfield " yields an empty name.
        const QString verb = change.section(' ', 0, 0);
        const QString rest = change.section(' ', 1);
        if (verb == "untick") {
            for (QCheckBox *box : ui.criteria(rest.toInt()))
                box->setChecked(false);
        } else if (verb == "userfield") {
            ui.chkKontakteFieldName->setChecked(true);
            ui.txtKontakteFieldNameStr->setText(rest);
        } else if (verb == "link") {
            ui.chkDupEntryIDSave->setChecked(true);
            ui.txtFieldNameEntryID->setText(rest);
        } else {
            (verb == "fileas" ? ui.cmbFileAsLayoutEx : ui.cmbSubjectLayout)->setText(rest);
        }
    }
    // The raw file is taken before OK so a blocked save can be shown to have written nothing.
    const QByteArray before = w.settingsFile();
    dialog->cmdOK_Click();

    const QStringList prompts = w.prompts();
    // The prompts must match the expected list in count and in order, each holding its expected
    // text.
    QCOMPARE(prompts.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(prompts[i].contains(messages[i]), qPrintable(prompts[i]));
    for (const ui::MessageRequest &shownMessage : w.box.shown)
        QCOMPARE(shownMessage.buttons, 48);
    // The dialog is accepted exactly when no message is expected; on a rejected save the file
    // bytes must be unchanged.
    QCOMPARE(dialog->result() == QDialog::Accepted, messages.isEmpty());
    if (!messages.isEmpty())
        QCOMPARE(w.settingsFile(), before);
}

void TestOptionsDialog::prioritySliders_data()
{
    QTest::addColumn<QStringList>("stored"); // Priority.0 to Priority.2
    QTest::addColumn<int>("moved");          // slider moved, or -1
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("sliders");
    QTest::addColumn<QStringList>("saved");

    const QStringList defaults{"2", "1", "0"};
    QTest::newRow("defaults load as ranks 2 1 0") << defaults << -1 << 0 << QList<int>{2, 1, 0} << defaults;
    // Slider 0 moved from 2 to 0 trades places with slider 2, which held 0, so the values 2 1 0
    // become 0 1 2.
    QTest::newRow("moving over a value swaps two ranks")
        << defaults << 0 << 0 << QList<int>{0, 1, 2} << QStringList{"0", "1", "2"};
    // The saved list is the inverse of the slider values: sliders 1 2 0 put rule 2 at Priority.0,
    // rule 0 at Priority.1 and rule 1 at Priority.2, giving 2 0 1.
    QTest::newRow("moving by one swaps neighbours")
        << defaults << 1 << 2 << QList<int>{1, 2, 0} << QStringList{"2", "0", "1"};
    QTest::newRow("stored 0 1 2 loads as ranks 0 1 2")
        << QStringList{"0", "1", "2"} << -1 << 0 << QList<int>{0, 1, 2} << QStringList{"0", "1", "2"};
    // A repeated rank, a rule number out of range and non-numeric text each make the dialog load
    // and later save the defaults.
    QTest::newRow("a rule at two ranks loads the defaults")
        << QStringList{"0", "0", "1"} << -1 << 0 << QList<int>{2, 1, 0} << defaults;
    QTest::newRow("a rule that does not exist loads the defaults")
        << QStringList{"3", "1", "0"} << -1 << 0 << QList<int>{2, 1, 0} << defaults;
    QTest::newRow("text loads the defaults") << QStringList{"x", "1", "0"} << -1 << 0 << QList<int>{2, 1, 0}
                                             << defaults;
}

void TestOptionsDialog::prioritySliders()
{
    QFETCH(QStringList, stored);
    QFETCH(int, moved);
    QFETCH(int, to);
    QFETCH(QList<int>, sliders);
    QFETCH(QStringList, saved);
    test::OptionsWorld w;
    for (int rank = 0; rank < 3; ++rank)
        w.services.settings.SaveSetting(setting::numbered(setting::Priority, rank), stored[rank]);
    const auto dialog = w.options();
    frmOptionsUi &ui = dialog->controls();
    // Bad stored priorities must not disable OK; the dialog falls back to the defaults.
    QVERIFY(ui.cmdOK->isEnabled());
    // A moved value of -1 means no slider is touched, and the to column is then ignored.
    if (moved >= 0)
        ui.sldPrio[moved]->setValue(to);
    QCOMPARE((QList<int>{ui.sldPrio[0]->value(), ui.sldPrio[1]->value(), ui.sldPrio[2]->value()}), sliders);
    dialog->cmdOK_Click();
    QCOMPARE(w.prompts(), QStringList());
    for (int rank = 0; rank < 3; ++rank)
        QCOMPARE(w.setting(setting::numbered(setting::Priority, rank)), saved[rank]);
}

void TestOptionsDialog::tokenEditor_data()
{
    QTest::addColumn<QString>("start"); // both boxes
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("fileAs");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("preview");

    // Each token and separator appends itself plus a blank, so the steps give "Nachname , Vorname
    // " with a trailing blank.
    QTest::newRow("tokens and separators each get a blank")
        << "" << QStringList{"Nachname", ",", "Vorname"} << "Nachname , Vorname " << "" << "Mustermann, Max";
    // Only one step of undo is kept: the first undo removes "Vorname ", and the second leaves
    // "Nachname " in place.
    QTest::newRow("undo reaches back one token only")
        << "" << QStringList{"Nachname", "Vorname", "undo", "undo"} << "Nachname " << "" << "Mustermann";
    QTest::newRow("undo before any token empties the box") << "Firma " << QStringList{"undo"} << "" << "Firma "
                                                           << "";
    // "Nachname " goes to the file-as box, "Vorname " to the subject box after the focus moves,
    // and the undo after refocusing file-as empties only that box.
    QTest::newRow("each box keeps its own undo")
        << "" << QStringList{"Nachname", "subject", "Vorname", "fileas", "undo"} << "" << "Vorname " << "";
    // The preview follows the box that has the focus, so here it shows the subject layout's
    // example.
    QTest::newRow("focus on the subject box makes it the target")
        << "" << QStringList{"subject", "Anrede", "Namenszusatz"} << "" << "Anrede Namenszusatz "
        << "Prof. Dr. Herr jun.";
    QTest::newRow("clear then undo gives the text before the last token")
        << "" << QStringList{"Nachname", "Vorname", "clear", "undo"} << "Nachname " << "" << "Mustermann";
    QTest::newRow("the sample company is made up")
        << "" << QStringList{"Firma", "(", "Nachname", ")"} << "Firma ( Nachname ) " << ""
        << "Muster GmbH (Mustermann)";
}

void TestOptionsDialog::tokenEditor()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, fileAs);
    QFETCH(QString, subject);
    QFETCH(QString, preview);
    test::OptionsWorld w;
    const auto dialog = w.options();
    frmOptionsUi &ui = dialog->controls();
    QVERIFY(ui.optSaveAs->isChecked());
    // Both boxes start with the same text, so each row's expectations depend only on the steps.
    ui.cmbFileAsLayoutEx->setText(start);
    ui.cmbSubjectLayout->setText(start);
    for (const QString &step : steps)
        runEditorStep(ui, step);
    QCOMPARE(ui.cmbFileAsLayoutEx->text(), fileAs);
    QCOMPARE(ui.cmbSubjectLayout->text(), subject);
    QCOMPARE(ui.lblExample->text(), preview);
}

void TestOptionsDialog::countryPresetsFillThePrefixes()
{
    test::OptionsWorld w;
    const auto dialog = w.options();
    frmOptionsUi &ui = dialog->controls();
    QComboBox *list = ui.cmbCountrySelect;
    // German order: the umlaut sorts as its vowel, not after "Z".
    QCOMPARE(list->count(), 7);
    QVERIFY(list->findText("Niederlande") < list->findText(QString::fromUtf8("Österreich")));
    QVERIFY(list->findText(QString::fromUtf8("Österreich")) < list->findText("Schweiz"));
    const auto prefixes = [&] { return QStringList{ui.txtCountryCode->text(), ui.txtIDDP->text(), ui.txtNDDP->text()}; };
    // No country is preselected, so the prefix boxes still hold the loaded values.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(prefixes(), (QStringList{"49", "00", "0"})); // filling applied nothing
    list->setCurrentIndex(list->findText("USA"));
    QCOMPARE(prefixes(), (QStringList{"1", "011", "1"}));
    list->setCurrentIndex(list->findText("Schweiz"));
    QCOMPARE(prefixes(), (QStringList{"41", "00", "0"}));
    // A prefix edited by hand survives choosing index -1, which applies no preset: the Swiss 41
    // and 0 stay beside the typed 011.
    ui.txtIDDP->setText("011");
    list->setCurrentIndex(-1);
    QCOMPARE(prefixes(), (QStringList{"41", "011", "0"}));
}

void TestOptionsDialog::filterSwitchesItsSixControls()
{
    test::OptionsWorld w;
    // Both settings are on before opening, so every filter control starts enabled.
    w.services.settings.SaveSetting(setting::FilterTel, "1");
    w.services.settings.SaveSetting(setting::FilterCountry, "1");
    const auto dialog = w.options();
    frmOptionsUi &ui = dialog->controls();
    for (QWidget *control : ui.filterControls())
        QVERIFY(control->isEnabled());
    ui.frFilterTel->setChecked(false);
    for (QWidget *control : ui.filterControls())
        QVERIFY(!control->isEnabled());
    dialog->cmdOK_Click();
    // Switching the group off saves FilterTel as 0 but leaves the stored FilterCountry at 1.
    QCOMPARE(w.setting(setting::FilterTel), QString("0"));
    QCOMPARE(w.setting(setting::FilterCountry), QString("1"));
}

void TestOptionsDialog::failedWriteKeepsTheDialogOpen()
{
    test::OptionsWorld w;
    const auto dialog = w.options();
    dialog->controls().chkHideFax->setChecked(true);
    // With registry writes failing, OK must show one error, leave the dialog unaccepted and keep
    // the file bytes.
    w.services.registry.setFailWrites(true);
    const QByteArray before = w.settingsFile();
    dialog->cmdOK_Click();
    QCOMPARE(w.box.shown.size(), 1);
    QCOMPARE(w.box.shown[0].buttons, 16);
    QCOMPARE(w.box.shown[0].title, QString("Fehler!"));
    QVERIFY(dialog->result() != QDialog::Accepted);
    QCOMPARE(w.settingsFile(), before);

    w.services.registry.setFailWrites(false); // the user tries again
    // The same dialog, still holding its edits, saves them once writes work again.
    dialog->cmdOK_Click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(w.setting(setting::HideFax), QString("1"));
}

void TestOptionsDialog::unreadableSettingsFileBlocksSaving()
{
    test::OptionsWorld w;
    w.services.settings.GetSetting(setting::IDDP, {}); // the file as read at start
    {
        // The inner scope closes the file, so the dialog opens on the rewritten content.
        QFile file(w.env.registryFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a settings file at all\n");
    }
    const auto dialog = w.options();
    // Opening on the unreadable file shows one message, logs the code and disables OK; the form's
    // cmdOK_Click also returns false.
    QCOMPARE(w.box.shown.size(), 1);
    QVERIFY(w.env.errorLog().contains("703"));
    QVERIFY(!dialog->controls().cmdOK->isEnabled());
    QVERIFY(!dialog->form().cmdOK_Click());
    QVERIFY(!QFile::exists(w.env.registryFile())); // set aside, and nothing written in its place
}

void TestOptionsDialog::demoChangesReachTheTools()
{
    test::OptionsWorld w;
    const auto dialog = w.options();
    frmOptionsUi &ui = dialog->controls();
    // The focus step makes file-as the target, and "clear" empties it before the tokens are added.
    for (const QString &step : {"fileas", "clear", "Nachname", ",", "Vorname"})
        runEditorStep(ui, step);
    QCOMPARE(ui.lblExample->text(), QString("Mustermann, Max"));
    ui.cmbCountrySelect->setCurrentIndex(ui.cmbCountrySelect->findText("Schweiz"));
    // The picker hands out queued answers, so this folder is what the next request returns.
    w.picker->answers.enqueue("/home/anna/Anlagen");
    ui.cmdAttPath->click();
    // Exactly one picker request is made, carrying the attachment folder title.
    QCOMPARE(w.picker->titles, QStringList{QString::fromUtf8("Ordner für exportierte Anlagen")});
    dialog->cmdOK_Click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // What the telephone run and the name correction read at their next start.
    const TelSettings tel = TelSettings::read(w.services.settings);
    QCOMPARE((QStringList{tel.CountryCode, tel.IDDP, tel.NDDP}), (QStringList{"41", "00", "0"}));
    QCOMPARE(w.setting(setting::FileAsLayoutEx), QString("Nachname , Vorname "));
    QCOMPARE(w.setting(setting::AttPath), QString("/home/anna/Anlagen"));
    // Only the prefixes are stored; the chosen country itself is not written to the file.
    QVERIFY(!w.settingsFile().contains("CountrySelect"));
    // The layout joins the phrase list of its box.
    QVERIFY(w.options()->controls().cmbFileAsLayoutEx->findText("Nachname , Vorname ") >= 0);
}

void TestOptionsDialog::buttonsOpenTheTelephoneDialogsAndHelp()
{
    test::OptionsWorld w;
    QStringList opened;
    QWidget *owner = nullptr;
    // Each hook records which dialog would open and under which parent widget.
    TelDialogHooks hooks{[&](QWidget *parent) { opened << "frmTelDB"; owner = parent; },
                         [&](QWidget *parent, const SettingTexts &) { opened << "frmVorwahlen"; owner = parent; }};
    const auto dialog = w.options(hooks);
    dialog->controls().cmdTelDB->click();
    dialog->controls().cmdTelOptions->click();
    QCOMPARE(opened, (QStringList{"frmTelDB", "frmVorwahlen"}));
    QCOMPARE(owner, dialog.get());
    w.options()->controls().cmdTelDB->click(); // no hook: nothing happens

    dialog->controls().cmdHelp->click();
    // The cast relies on the world's help viewer being a RecordingHelpViewer.
    const auto &help = static_cast<ui::RecordingHelpViewer &>(*w.services.help);
    QCOMPARE(help.shownFiles.size(), 1);
    QVERIFY(help.shownFiles[0].endsWith("/frmOptions.html"));
}

void TestOptionsDialog::helpOpensTheSectionOfTheTabShown_data()
{
    QTest::addColumn<QList<int>>("tabs"); // clicked in this order
    QTest::addColumn<QString>("section");
    QTest::newRow("as opened: Duplikatsuche") << QList<int>{} << "duplikate";
    QTest::newRow("Telefonnummern formatieren") << QList<int>{1} << "telefon";
    QTest::newRow("Anlagen speichern") << QList<int>{2} << "anlagen";
    QTest::newRow("Namen korrigieren") << QList<int>{3} << "namen";
    QTest::newRow("Allgemein") << QList<int>{4} << "allgemein";
    // Going to tab 4 and back to 0 must give the first tab's section again.
    QTest::newRow("back to Duplikatsuche") << QList<int>{4, 0} << "duplikate";
}

// F1 and the help button on a tab of the options open the options page at
// that tab's section, which the page has.
void TestOptionsDialog::helpOpensTheSectionOfTheTabShown()
{
    QFETCH(QList<int>, tabs);
    QFETCH(QString, section);
    test::OptionsWorld w;
    auto &help = static_cast<ui::RecordingHelpViewer &>(*w.services.help);
    // The F1 key is installed before the dialog is created.
    help.installF1Key();
    const auto dialog = w.options();
    // The window must be shown and active for the mouse clicks and the key press to reach it.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QTabBar *bar = dialog->controls().TabMain->tabBar();
    for (int tab : tabs)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    // F1 goes to the focused widget, or to the dialog when nothing has focus.
    QWidget *focused = dialog->focusWidget();
    QTest::keyClick(focused ? focused : dialog.get(), Qt::Key_F1);
    QTest::mouseClick(dialog->controls().cmdHelp, Qt::LeftButton);

    const QString page = QDir(w.services.paths.helpFolder()).filePath("frmOptions.html");
    // F1 and the help button each open the page once, both at the same section.
    QCOMPARE(help.shownFiles, (QStringList{page, page}));
    QCOMPARE(help.shownSections, (QStringList{section, section}));
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The page must really hold an anchor with that id, such as id="duplikate".
    QVERIFY(file.readAll().contains("id=\"" + section.toUtf8() + "\""));
}

void TestOptionsDialog::mainWindowEntriesOpenTheWindows()
{
    test::OptionsWorld w;
    frmHaupt window{w.services.messages, *w.services.help};
    app::wireActions(window, w.services);
    QStringList opened;
    for (const QString &entry : {"Opt", "mnuOptionen", "mnuQuickOption"}) {
        // Each entry opens a modal dialog whose loop would block trigger; the zero-delay timer
        // runs inside that loop, records the dialog's object name and rejects it so trigger
        // returns.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // An empty name is recorded when no modal widget is active.
            opened << (modal ? modal->objectName() : QString());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        window.trigger(entry);
    }
    // "Opt" and "mnuOptionen" both open frmOptions, and "mnuQuickOption" opens frmQuickOptions.
    QCOMPARE(opened, (QStringList{"frmOptions", "frmOptions", "frmQuickOptions"}));
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
