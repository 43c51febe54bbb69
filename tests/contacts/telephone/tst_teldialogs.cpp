// The telephone test dialog, the table editor and the number-format dialog,
// offscreen over a fixture database and settings of their own.
#include "contacts/ContactRunWorld.h"

#include "contacts/telephone/TelTableModel.h"
#include "contacts/telephone/frmTelDB.h"
#include "contacts/telephone/frmTelPruef.h"
#include "contacts/telephone/frmVorwahlen.h"
#include "platform/refdb/Connection.h"
#include "platform/ui/HistoryTextBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kw;
using namespace kw::contacts::telephone;

using SettingList = QList<QPair<QString, QString>>;
// Registers the list of setting name and value pairs with Qt's meta-type system, which
// QTest::addColumn and QFETCH need before a data column can carry that type.
Q_DECLARE_METATYPE(SettingList)

namespace {

// The label colours the dialog tests expect: green when the output differs from the input by more
// than surrounding blanks; black when the input is already in the layout, is not recognised, is
// empty, is not one number, or the database is missing.
const QColor kGreen(0, 170, 0);
const QColor kBlack(0, 0, 0);

// Counts rows of T_CountryAndAreaCodes through its own connection to the ContactWorld's database
// file, so the count shows what reached the file rather than what a dialog's model holds. The
// where text is appended as it stands: "1" counts every row, and "AreaCode = '30'" counts only the
// matching ones.
int rows(test::ContactWorld &w, const QString &where)
{
    refdb::Connection db = refdb::Connection::Open(w.databasePath());
    refdb::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) FROM T_CountryAndAreaCodes WHERE ") + where);
    return rs.Fields(0).value.toInt();
}

// Compares the displayed text of column 0 with the country code and of column 1 with the area
// code, row by row. The first match wins, and -1 means no row holds the pair, so callers can
// assert presence or absence.
int rowOf(TelTableModel *model, const QString &country, const QString &area)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == country && model->index(r, 1).data().toString() == area)
            return r;
    }
    return -1;
}

} // namespace

// Every test builds its own ContactWorld, so the database edits, settings and recorded messages of
// one test or data row never reach the next.
class TestTelDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls each *_data slot first to fill a table of rows, then calls the matching slot
    // once per row, with QFETCH reading that row's columns.
    void testDialogColours_data();
    void testDialogColours();
    void testDialogSaysTextIsNotOneNumber_data();
    void testDialogSaysTextIsNotOneNumber();
    void separatorHistoriesLiveInPreferences();
    void helpButtonOpensTheWindowsPage();
    void testDialogReportsMissingDatabaseOncePerOpening();
    void tableEditorStoresOrTakesBack_data();
    void tableEditorStoresOrTakesBack();
    void tableEditorDeletesOnlyAfterYes_data();
    void tableEditorDeletesOnlyAfterYes();
    void numberFormatExamples_data();
    void numberFormatExamples();
    void numberFormatSavesOnlyOnOk();
    void numberFormatRefusesDigitSeparators_data();
    void numberFormatRefusesDigitSeparators();
    void numberFormatRefusesSeparatorsThatChangeNumbersAgain_data();
    void numberFormatRefusesSeparatorsThatChangeNumbersAgain();
};

// Each row gives the text put into the number box, the text the output label must show, and its
// colour. The two rows with blanks tell trimming apart from rewriting: blanks only at the ends
// still give black, while a doubled inner blank counts as a change and gives green.
void TestTelDialogs::testDialogColours_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("rewritten number") << "0711 123456" << "+49 (711) 123456" << kGreen;
    QTest::newRow("already in the layout") << "+49 (711) 123456" << "+49 (711) 123456" << kBlack;
    QTest::newRow("blanks at the ends only") << "  +49 (711) 123456 " << "+49 (711) 123456" << kBlack;
    QTest::newRow("one blank too many inside") << "+49 (711)  123456" << "+49 (711) 123456" << kGreen;
    QTest::newRow("not recognised") << "765432" << "765432" << kBlack;
    QTest::newRow("emptied") << "" << "" << kBlack;
}

void TestTelDialogs::testDialogColours()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QColor, colour);
    test::ContactWorld w;
    frmTelPruef dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder());
    // Setting "0" first means every row, the empty one included, ends with a real change of text,
    // so the dialog reacts to the final value instead of keeping its starting state.
    dialog.controls().txtTelNr->setText(QStringLiteral("0"));
    dialog.controls().txtTelNr->setText(input);
    QCOMPARE(dialog.controls().lblAusgabe->text(), output);
    QCOMPARE(dialog.controls().lblAusgabe->palette().color(QPalette::WindowText), colour);
    // The number box keeps its input history in Tel.dat, in the Preferences directory of the
    // program folder.
    QCOMPARE(dialog.controls().txtTelNr->historyFile(), w.env.programFolder() + "/Preferences/Tel.dat");
    // No row may raise a message; an unrecognised or empty input shows only in the label.
    QVERIFY(w.env.box.shown.isEmpty());
}

void TestTelDialogs::testDialogSaysTextIsNotOneNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QColor>("colour");
    // The four rows expecting this sentence show it in black. The last two rows prove that a
    // leading label, or a remark typed and then erased, still leaves one number to format in
    // green.
    const QString notOne = QStringLiteral("Der Text ist keine einzelne Rufnummer.");
    QTest::newRow("remark after the number") << "+1 (212) 555-0187 Durchwahl 12 nach 18 Uhr" << notOne << kBlack;
    QTest::newRow("extension as a word") << "0711 123456 ext. 12" << notOne << kBlack;
    QTest::newRow("two numbers") << "0711 123456; 089 654321" << notOne << kBlack;
    QTest::newRow("area code alone") << "+49711" << notOne << kBlack;
    QTest::newRow("label before the number") << "Tel. 0711 123456"
                                             << "+49 (711) 123456" << kGreen;
    // Seven backspaces remove " privat", its blank included, so the box ends with "0711 123456".
    QTest::newRow("remark typed, then erased")
        << QString("0711 123456 privat") + QString(7, u'\b') << "+49 (711) 123456" << kGreen;
}

// Typed key by key: the output follows every keystroke.
void TestTelDialogs::testDialogSaysTextIsNotOneNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, output);
    QFETCH(QColor, colour);
    test::ContactWorld w;
    frmTelPruef dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder());
    dialog.show();
    QLineEdit *box = dialog.controls().txtTelNr->lineEdit();
    // Each character goes in as its own key click, so the label is updated after every keystroke.
    // The character '\b' in the data stands for a Backspace press, because keyClicks would insert
    // it as text.
    for (const QChar c : typed) {
        if (c == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(c));
    }
    QCOMPARE(dialog.controls().lblAusgabe->text(), output);
    QCOMPARE(dialog.controls().lblAusgabe->palette().color(QPalette::WindowText), colour);
    QVERIFY(w.env.box.shown.isEmpty());
}

void TestTelDialogs::separatorHistoriesLiveInPreferences()
{
    test::ContactWorld w;
    frmVorwahlen dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
    const auto histories = dialog.controls().separatorHistories();
    QVERIFY(!histories.isEmpty());
    for (const auto &[box, file] : histories)
        QCOMPARE(box->historyFile(), w.env.programFolder() + "/Preferences/" + file);
}

void TestTelDialogs::helpButtonOpensTheWindowsPage()
{
    test::ContactWorld w;
    // KW_SOURCE_DIR comes from the build; the help pages are taken from the data/help folder of
    // the source tree.
    w.help.setHelpFolder(KW_SOURCE_DIR "/data/help");
    frmTelDB tables(w.env.messages, w.database, w.help);
    QTest::mouseClick(tables.controls().cmdHelp, Qt::LeftButton);
    frmVorwahlen format(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
    QTest::mouseClick(format.controls().cmdHelp, Qt::LeftButton);
    QStringList pages;
    // Only file names are compared, so the result does not depend on where the help folder lies;
    // their order is the order of the two clicks.
    for (const QString &file : w.help.shownFiles)
        pages << QFileInfo(file).fileName();
    QCOMPARE(pages, (QStringList{"frmTelDB.html", "frmVorwahlen.html"}));
}

void TestTelDialogs::testDialogReportsMissingDatabaseOncePerOpening()
{
    test::ContactWorld w;
    // The database file is gone before either dialog is built, so each dialog meets the missing
    // file on the first keystroke.
    QVERIFY(QFile::remove(w.databasePath()));
    // A fresh dialog on each pass: the recorded messages grow by exactly one per opening, to 1 and
    // then 2, although four characters are typed each time.
    for (int opening = 1; opening <= 2; ++opening) {
        frmTelPruef dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder());
        QTest::keyClicks(dialog.controls().txtTelNr->lineEdit(), QStringLiteral("0711"));
        QCOMPARE(w.env.box.shown.size(), opening);
        // With no database, the label stays empty and black instead of showing a partial result.
        QCOMPARE(dialog.controls().lblAusgabe->text(), QString());
        QCOMPARE(dialog.controls().lblAusgabe->palette().color(QPalette::WindowText), kBlack);
    }
}

void TestTelDialogs::tableEditorStoresOrTakesBack_data()
{
    QTest::addColumn<QString>("edit");     // "new" row or the stored row (49, 30)
    QTest::addColumn<QStringList>("values"); // CountryCode, AreaCode of a new row; AreaCode of the stored one
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored"); // a WHERE clause that holds once afterwards
    // For refused rows, the stored clause must still match exactly one row afterwards, which shows
    // the database was left as it was. So (49, 711), a single 423 row without area code, and (49,
    // 89) must already exist.
    QTest::newRow("new row") << "new" << QStringList{"49", "40"} << false << "CountryCode = '49' AND AreaCode = '40'";
    QTest::newRow("new row that exists already") << "new" << QStringList{"49", "711"} << true
                                                 << "CountryCode = '49' AND AreaCode = '711'";
    QTest::newRow("second row without area code for one country")
        << "new" << QStringList{"423", ""} << true << "CountryCode = '423'";
    QTest::newRow("stored row edited") << "stored" << QStringList{"40"} << false << "AreaCode = '40'";
    QTest::newRow("stored row edited into an existing one") << "stored" << QStringList{"89"} << true
                                                            << "CountryCode = '49' AND AreaCode = '30'";
}

void TestTelDialogs::tableEditorStoresOrTakesBack()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, values);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    test::ContactWorld w;
    const int before = rows(w, QStringLiteral("1"));
    frmTelDB dialog(w.env.messages, w.database, w.help);
    dialog.show();
    QTableView *grid = dialog.controls().GridCountryArea;
    TelTableModel *model = dialog.countryAreaModel();
    QVERIFY(model);
    if (edit == QLatin1String("new")) {
        // Starts a new row in the grid; newRow() reports which model row that is.
        dialog.cmdNew1_Click();
        const int row = model->newRow();
        // The grid opened an editor on the new row's first cell.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // The first cell is filled through the grid's open editor and the second straight through
        // setData; both stay in the model only.
        editor->setText(values[0]);
        grid->setCurrentIndex(model->index(row, 1));
        model->setData(model->index(row, 1), values[1]);
        QCOMPARE(rows(w, QStringLiteral("1")), before); // nothing stored while the row is open
        // Leaving the new row for row 0 is what makes the model either store the row or refuse it.
        grid->setCurrentIndex(model->index(0, 0));
    } else {
        // An edit to a row that is already stored is applied by setData itself, with no change of
        // row.
        model->setData(model->index(rowOf(model, "49", "30"), 1), values[0]);
    }
    QCOMPARE(w.env.box.shown.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(w.env.box.shown[0].prompt, QString::fromUtf8("Fehler beim Hinzufügen der neuen Datenzeile, prüfen "
                                                              "Sie ob die Daten bereits vorhanden sind."));
        QCOMPARE(w.env.box.shown[0].buttons, 16);
    }
    // After a refusal, the clause matches only the row that existed before; after a store, it
    // matches the new or edited row.
    QCOMPARE(rows(w, stored), 1);
    // Only an accepted new row adds to the total; an edited row or a refused one leaves the total
    // as before.
    QCOMPARE(rows(w, QStringLiteral("1")), before + (edit == QLatin1String("new") && !refused ? 1 : 0));
    // The model is checked against the file, so a refused new row must also have left the grid.
    QCOMPARE(model->rowCount(), rows(w, QStringLiteral("1")));
    // Row (49, 30) stays in the model unless the stored row was accepted with the new area code
    // 40. A refused edit must show 30 again, not the refused 89.
    QVERIFY(rowOf(model, "49", refused || edit == QLatin1String("new") ? "30" : "40") >= 0);
}

void TestTelDialogs::tableEditorDeletesOnlyAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No keeps the row") << int(ui::answer::No);
    QTest::newRow("Yes deletes it at once") << int(ui::answer::Yes);
}

void TestTelDialogs::tableEditorDeletesOnlyAfterYes()
{
    QFETCH(int, answer);
    test::ContactWorld w;
    frmTelDB dialog(w.env.messages, w.database, w.help);
    TelTableModel *model = dialog.countryAreaModel();
    // Selects the stored (49, 30) row before Delete is pressed.
    dialog.controls().GridCountryArea->setCurrentIndex(model->index(rowOf(model, "49", "30"), 0));
    // The next question is answered with this row's value, with no person involved.
    w.env.box.answerWith(answer);
    QTest::keyClick(dialog.controls().GridCountryArea, Qt::Key_Delete);
    QCOMPARE(w.env.box.prompts(), QStringList{QString::fromUtf8("Möchten Sie den Datensatz löschen?")});
    QCOMPARE(w.env.box.shown[0].buttons, 36);
    // With Yes the row is gone from the file straight after the key press; with No it is still
    // there, and the model below agrees with the file.
    QCOMPARE(rows(w, QStringLiteral("AreaCode = '30'")), answer == ui::answer::Yes ? 0 : 1);
    QCOMPARE(rowOf(model, "49", "30") >= 0, answer == ui::answer::No);
}

// Each row lists settings stored before the dialog opens, then the example text shown for a number
// with an area code and for one without.
void TestTelDialogs::numberFormatExamples_data()
{
    QTest::addColumn<SettingList>("settings");
    QTest::addColumn<QString>("withArea");
    QTest::addColumn<QString>("withoutArea");
    QTest::newRow("frames ticked, lengths blank: no blocks")
        << SettingList{{"UseNumberBlocksAreaPres", "1"}, {"UseNumberBlocksAreaNo", "1"}}
        << "+49 (3328) 123456-10" << "+423 1234567";
    QTest::newRow("subscriber 3 and 3 with '-'")
        << SettingList{{"UseNumberBlocksAreaPres", "1"}, {"BlockS1", "3"}, {"BlockS2", "3"}, {"BlockTrennAreaPres", "-"}}
        << "+49 (3328) 123-456-10" << "+423 1234567";
    // "x" gives BlockS1 a length of 0, so after BlockS2's 2 digits the subscriber digits 123456
    // split into "12 3456". BlockA1 splits the area code 3328 into "33 28", and the extension
    // "-10" stays apart.
    QTest::newRow("length 'x' counts as 0, the next block applies")
        << SettingList{{"UseNumberBlocksAreaPres", "1"}, {"BlockS1", "x"}, {"BlockS2", "2"}, {"BlockA1", "2"}}
        << "+49 (33 28) 12 3456-10" << "+423 1234567";
    // Only the frame for numbers without an area code is ticked. BlockT1 takes "1234", and BlockT2
    // asks for 9 of the 3 digits left, so "567" ends the number with no separator after it.
    QTest::newRow("lengths beyond the digits: no trailing separator")
        << SettingList{{"UseNumberBlocksAreaNo", "1"}, {"BlockT1", "4"}, {"BlockT2", "9"}}
        << "+49 (3328) 123456-10" << "+423 1234 567";
    QTest::newRow("frame unticked: its lengths do nothing")
        << SettingList{{"UseNumberBlocksAreaPres", "0"}, {"BlockS1", "3"}} << "+49 (3328) 123456-10" << "+423 1234567";
    // The leading blank of " 00" and the blanks around " / " appear in the examples exactly as
    // stored.
    QTest::newRow("separators used as they stand")
        << SettingList{{"IDDPOut", " 00"}, {"VorwahlTrennOutSingle", " / "}} << " 0049 (3328) 123456-10"
        << " 00423 / 1234567";
}

void TestTelDialogs::numberFormatExamples()
{
    QFETCH(SettingList, settings);
    QFETCH(QString, withArea);
    QFETCH(QString, withoutArea);
    test::ContactWorld w;
    // Settings are written before the dialog is built, so its examples start from them.
    for (const auto &[name, value] : settings)
        w.set(name, value);
    frmVorwahlen dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
    QCOMPARE(dialog.controls().lblTel->text(), withArea);
    QCOMPARE(dialog.controls().lblTelo->text(), withoutArea);
    // A frame's combos are usable exactly when it is ticked.
    QCOMPARE(dialog.controls().cmbBlockS[0]->isEnabled(), dialog.controls().frmNumberBlocksAreaPres->isChecked());
    // cmbBlockT[4] is the fifth combo of the frame for numbers without an area code.
    QCOMPARE(dialog.controls().cmbBlockT[4]->isEnabled(), dialog.controls().frmNumberBlocksAreaNo->isChecked());
}

void TestTelDialogs::numberFormatSavesOnlyOnOk()
{
    test::ContactWorld w;
    w.set("DurchwahlTrenn", "/"); // the "/" written is the one recognised
    auto edit = [](frmVorwahlen &dialog) {
        dialog.controls().cmbBlockS[0]->setText(QStringLiteral("4"));
        // Writing "/" is accepted here only because DurchwahlTrenn is "/" too. With "-"
        // recognised, OK would be refused, as the first row of
        // numberFormatRefusesSeparatorsThatChangeNumbersAgain shows.
        dialog.controls().cmbDurchwahlTrennOut->setText(QStringLiteral("/"));
        dialog.controls().frmNumberBlocksAreaPres->setChecked(true);
    };
    {
        frmVorwahlen dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
        edit(dialog);
        dialog.cmdCancel_Click();
    }
    // BlockS1 keeps its stored blank and DurchwahlTrennOut its "-", although all three edits were
    // made before Cancel.
    QCOMPARE(w.env.settings.GetSetting("BlockS1", "?"), QStringLiteral(" "));
    QCOMPARE(w.env.settings.GetSetting("DurchwahlTrennOut", "?"), QStringLiteral("-"));
    NumberFormatValues saved;
    {
        frmVorwahlen dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
        edit(dialog);
        // One frame is unticked while the other is ticked, so each frame's state must be saved on
        // its own.
        dialog.controls().frmNumberBlocksAreaNo->setChecked(false);
        dialog.controls().cmbBlockT[0]->setText(QStringLiteral("2")); // disabled, saved all the same
        // The values are read before OK, so the reopened dialog can be compared with exactly what
        // was saved.
        saved = dialog.values();
        dialog.cmdOK_Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(w.env.settings.GetSetting("BlockS1", "?"), QStringLiteral("4"));
    QCOMPARE(w.env.settings.GetSetting("BlockT1", "?"), QStringLiteral("2"));
    QCOMPARE(w.env.settings.GetSetting("UseNumberBlocksAreaPres", "?"), QStringLiteral("1"));
    QCOMPARE(w.env.settings.GetSetting("UseNumberBlocksAreaNo", "?"), QStringLiteral("0"));
    QVERIFY(QFile::exists(w.env.programFolder() + "/Preferences/HyphenOut.dat"));
    frmVorwahlen again(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
    QCOMPARE(again.values().texts, saved.texts);
    // The value saved with OK becomes the first entry in the box's history in a new dialog.
    QCOMPARE(again.controls().cmbDurchwahlTrennOut->itemText(0), QStringLiteral("/"));
}

void TestTelDialogs::numberFormatRefusesDigitSeparators_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::newRow("extension separator") << "cmbDurchwahlTrennOut" << "1";
    QTest::newRow("block separator with area code") << "cmbBlockTrennAreaPres" << " 0 ";
    // An Arabic-Indic digit placed after a letter counts as a digit too.
    QTest::newRow("block separator without area code") << "cmbBlockTrennAreaNo" << QString::fromUtf8("x٣");
}

void TestTelDialogs::numberFormatRefusesDigitSeparators()
{
    QFETCH(QString, combo);
    QFETCH(QString, text);
    test::ContactWorld w;
    frmVorwahlen dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
    // The combo is found by object name, so the data must name each box as the dialog does.
    for (ui::HistoryTextBox *box : dialog.controls().combos()) {
        if (box->objectName() == combo)
            box->setText(text);
    }
    // BlockS1 is changed as well, so the test can show that a refusal saves nothing at all, not
    // just the refused value.
    dialog.controls().cmbBlockS[0]->setText(QStringLiteral("3"));
    dialog.cmdOK_Click();
    QCOMPARE(w.env.box.shown.size(), 1);
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    // The dialog is not accepted, so result() keeps Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The setting name is the object name without its first three characters:
    // "cmbDurchwahlTrennOut" maps to "DurchwahlTrennOut".
    QVERIFY(w.env.settings.GetSetting(combo.mid(3), "?") != text);
    QCOMPARE(w.env.settings.GetSetting("BlockS1", "?"), QStringLiteral(" "));
}

void TestTelDialogs::numberFormatRefusesSeparatorsThatChangeNumbersAgain_data()
{
    QTest::addColumn<QString>("recognised"); // the stored DurchwahlTrenn
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // what the one message holds; "" when saved
    QTest::newRow("'/' written, '-' recognised: the extension merges at the next run")
        << "-" << "cmbDurchwahlTrennOut" << "/" << "\"Trennzeichen vor der Durchwahl\"";
    QTest::newRow("' (0)' before a number without area code grows a 0 per run")
        << "-" << "cmbVorwahlTrennOutSingle" << " (0)" << "\"+423 (0)07654321\"";
    QTest::newRow("') 0' after the area code grows a 0 per run")
        << "-" << "cmbVorwahlTrennOut2" << ") 0" << "\"Trennzeichen zwischen Ortvorwahl und Empfängernummer\"";
    QTest::newRow("' 1(' after the country code changes the area code")
        << "-" << "cmbVorwahlTrennOut1" << " 1(" << "beim nächsten Mal zu \"+49 1(171) 1123456-78\"";
    QTest::newRow("'3' written: read as a digit") << "-" << "cmbDurchwahlTrennOut" << "3" << "keine Ziffern";
    QTest::newRow("' App. ' written, '-' recognised: read as text at the next run")
        << "-" << "cmbDurchwahlTrennOut" << " App. " << "nicht mehr als Rufnummer gelesen";
    // The last four rows are accepted: " (0)" after the country code, " - " that still holds the
    // recognised "-", "/" when "/" is also recognised, and the default ") " typed again.
    QTest::newRow("' (0)' after the country code is stable") << "-" << "cmbVorwahlTrennOut1" << " (0)" << "";
    QTest::newRow("' - ' holds the recognised '-'") << "-" << "cmbDurchwahlTrennOut" << " - " << "";
    QTest::newRow("'/' written and recognised") << "/" << "cmbDurchwahlTrennOut" << "/" << "";
    QTest::newRow("default typed again") << "-" << "cmbVorwahlTrennOut2" << ") " << "";
}

// Typed as a person would, then OK: a refused value leaves the dialog open on
// that box and the settings file as it was.
void TestTelDialogs::numberFormatRefusesSeparatorsThatChangeNumbersAgain()
{
    QFETCH(QString, recognised);
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    test::ContactWorld w;
    // The recognised and written separators start equal, so only the typed box differs from
    // settings that read back cleanly.
    w.set("DurchwahlTrenn", recognised);
    w.set("DurchwahlTrennOut", recognised);
    // The whole settings file is read before the dialog opens, so a refusal can be checked byte
    // for byte.
    QFile file(w.env.registryFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    frmVorwahlen dialog(w.env.settings, w.env.messages, w.database, w.env.programFolder(), w.help);
    dialog.show();
    // The key clicks and the focus check below need the dialog to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *box = dialog.findChild<ui::HistoryTextBox *>(combo);
    QVERIFY(box);
    // Ctrl+A selects the box's current text, so the typed text replaces it instead of being
    // appended.
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), typed);
    QCOMPARE(box->text(), typed);
    // OK is clicked through the button, as a person would, rather than through cmdOK_Click.
    QTest::mouseClick(dialog.controls().cmdOK, Qt::LeftButton);

    if (refusal.isEmpty()) {
        QCOMPARE(w.env.box.prompts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(w.env.settings.GetSetting(combo.mid(3), "?"), typed);
        return;
    }
    QCOMPARE(w.env.box.shown.size(), 1);
    // When the message lacks the expected fragment, the whole message text is printed, so a
    // failing row can be read.
    QVERIFY2(w.env.box.shown[0].prompt.contains(refusal), qPrintable(w.env.box.shown[0].prompt));
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
    // Focus must be on the refused box or on a widget inside it, such as its line edit.
    QVERIFY(box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == box);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// QTEST_MAIN creates a QApplication, which the dialogs need, and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestTelDialogs)
#include "tst_teldialogs.moc"
