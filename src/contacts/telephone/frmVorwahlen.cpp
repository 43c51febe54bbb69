/*
 * A settings dialog for how telephone numbers are written: separators between the prefix and the
 * parts of a number, and block lengths with their separators, once for numbers with an area code
 * and once for those without. setupUi builds named controls, and each combo's object name without
 * its first three characters is its setting key, which ties the form to readNumberFormat,
 * saveNumberFormat and the settings check. Every edit or frame tick rebuilds both example lines
 * from values(). OK checks the edited values, saves them, then records the separators in their
 * histories before closing.
 */
#include "contacts/telephone/frmVorwahlen.h"

#include "contacts/telephone/TelSettingsCheck.h"
#include "platform/refdb/Database.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/HistoryTextBox.h"
#include "platform/ui/WidgetBuild.h"
#include "shell/AppPaths.h"
#include "shell/ErrorTrap.h"
#include "shell/GlobalFunctions.h"
#include "shell/RegistryFunctions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::contacts::telephone {
namespace {

using ui::build::child;
using ui::build::named;

ui::HistoryTextBox *combo(QWidget *parent, const QString &name)
{
    // Each box is named on creation, since the setting keys are derived from the object names.
    auto *box = named(new ui::HistoryTextBox(parent), name);
    // The minimum sizes the box for short entries such as a separator; it does not limit what can
    // be typed.
    box->setMinimumContentsLength(4);
    return box;
}

// A frame of block lengths: a row of captions and a row of combos.
QGroupBox *blockFrame(QDialog *dialog, const char *name, QList<QPair<QLabel *, QList<ui::HistoryTextBox *>>> columns)
{
    QGroupBox *box = child<QGroupBox>(dialog, name);
    // The tick is read back as blocksAreaPres or blocksAreaNo, and a checkable QGroupBox disables
    // its children while unticked.
    box->setCheckable(true);
    auto *grid = new QGridLayout(box);
    int column = 0;
    for (const auto &[caption, boxes] : columns) {
        caption->setParent(box);
        // A caption spans as many grid columns as its group of combos, which sit in row 1 below
        // it; in the area frame the captions cover columns 0 to 1, 2 to 6 and 7, so 8 columns in
        // all.
        grid->addWidget(caption, 0, column, 1, int(boxes.size()));
        for (ui::HistoryTextBox *b : boxes) {
            b->setParent(box);
            // column advances per combo, not per caption, so the next caption starts right after
            // the previous group.
            grid->addWidget(b, 1, column++);
        }
    }
    return box;
}

QGroupBox *exampleFrame(QDialog *dialog, const char *name, QLabel *&example, const char *labelName)
{
    QGroupBox *box = child<QGroupBox>(dialog, name);
    // The label is handed back through the reference so that the caller can keep it in the UI
    // struct.
    example = child<QLabel>(box, labelName);
    (new QVBoxLayout(box))->addWidget(example);
    return box;
}

} // namespace

void frmVorwahlenUi::setupUi(QDialog *dialog)
{
    named(dialog, "frmVorwahlen");
    auto *layout = new QVBoxLayout(dialog);

    lblAreaCodeAv = child<QLabel>(dialog, "lblAreaCodeAv");
    // Filled further down, once its parts exist, and added to the dialog layout with the others at
    // the end.
    auto *withArea = new QHBoxLayout;
    lblPrefixCountryCode = child<QLabel>(dialog, "lblPrefixCountryCode");
    lblCountryCode = child<QLabel>(dialog, "lblCountryCode");
    lblAreaCode = child<QLabel>(dialog, "lblAreaCode");
    lblSubscriberNumber = child<QLabel>(dialog, "lblSubscriberNumber");
    lblDIDN = child<QLabel>(dialog, "lblDIDN");
    cmbIDDPOut = combo(dialog, QStringLiteral("cmbIDDPOut"));
    cmbVorwahlTrennOut1 = combo(dialog, QStringLiteral("cmbVorwahlTrennOut1"));
    cmbVorwahlTrennOut2 = combo(dialog, QStringLiteral("cmbVorwahlTrennOut2"));
    cmbDurchwahlTrennOut = combo(dialog, QStringLiteral("cmbDurchwahlTrennOut"));
    // The prefix on a line of its own, then the number as it is written:
    // each separator box between the parts it separates. One line for all
    // was wider than a small screen.
    auto *prefix = new QHBoxLayout;
    prefix->addWidget(lblPrefixCountryCode);
    prefix->addWidget(cmbIDDPOut);
    prefix->addStretch();
    // The four captioned parts in written order, with the three separator boxes between them.
    const QList<QWidget *> number = {lblCountryCode,      cmbVorwahlTrennOut1,  lblAreaCode, cmbVorwahlTrennOut2,
                                     lblSubscriberNumber, cmbDurchwahlTrennOut, lblDIDN};
    for (QWidget *part : number)
        withArea->addWidget(part);
    withArea->addStretch();

    for (int i = 0; i < 2; ++i)
        cmbBlockA[i] = combo(dialog, QStringLiteral("cmbBlockA%1").arg(i + 1));
    for (int i = 0; i < 5; ++i) {
        cmbBlockS[i] = combo(dialog, QStringLiteral("cmbBlockS%1").arg(i + 1));
        cmbBlockT[i] = combo(dialog, QStringLiteral("cmbBlockT%1").arg(i + 1));
    }
    cmbBlockTrennAreaPres = combo(dialog, QStringLiteral("cmbBlockTrennAreaPres"));
    cmbBlockTrennAreaNo = combo(dialog, QStringLiteral("cmbBlockTrennAreaNo"));
    lblBlocklaenge = child<QLabel>(dialog, "lblBlocklaenge");
    lblAreaCode2 = child<QLabel>(dialog, "lblAreaCode2");
    lblSubscriberNumber2 = child<QLabel>(dialog, "lblSubscriberNumber2");
    lblTrennzeichen = child<QLabel>(dialog, "lblTrennzeichen");
    frmNumberBlocksAreaPres = blockFrame(dialog, "frmNumberBlocksAreaPres",
                                         {{lblAreaCode2, {cmbBlockA[0], cmbBlockA[1]}},
                                          {lblSubscriberNumber2, {cmbBlockS[0], cmbBlockS[1], cmbBlockS[2], cmbBlockS[3], cmbBlockS[4]}},
                                          {lblTrennzeichen, {cmbBlockTrennAreaPres}}});
    // blockFrame installs a QGridLayout, which makes this cast hold; row 2 spans all 8 columns (2
    // area, 5 subscriber, 1 separator).
    static_cast<QGridLayout *>(frmNumberBlocksAreaPres->layout())->addWidget(lblBlocklaenge, 2, 0, 1, 8);
    frExample = exampleFrame(dialog, "frExample", lblTel, "lblTel");

    lblAreaCodeNAv = child<QLabel>(dialog, "lblAreaCodeNAv");
    lblTelephoneNumber = child<QLabel>(dialog, "lblTelephoneNumber");
    cmbVorwahlTrennOutSingle = combo(dialog, QStringLiteral("cmbVorwahlTrennOutSingle"));
    lblTelephoneNumber2 = child<QLabel>(dialog, "lblTelephoneNumber2");
    auto *withoutArea = new QHBoxLayout;
    withoutArea->addWidget(cmbVorwahlTrennOutSingle);
    withoutArea->addWidget(lblTelephoneNumber);
    withoutArea->addStretch();
    lblBlocklaenge2 = child<QLabel>(dialog, "lblBlocklaenge2");
    lblTrennzeichen2 = child<QLabel>(dialog, "lblTrennzeichen2");
    frmNumberBlocksAreaNo = blockFrame(dialog, "frmNumberBlocksAreaNo",
                                       {{lblTelephoneNumber2, {cmbBlockT[0], cmbBlockT[1], cmbBlockT[2], cmbBlockT[3], cmbBlockT[4]}},
                                        {lblTrennzeichen2, {cmbBlockTrennAreaNo}}});
    // Here the grid has 6 columns: 5 telephone-number blocks and 1 separator.
    static_cast<QGridLayout *>(frmNumberBlocksAreaNo->layout())->addWidget(lblBlocklaenge2, 2, 0, 1, 6);
    frExample2 = exampleFrame(dialog, "frExample2", lblTelo, "lblTelo");

    cmdHelp = child<QPushButton>(dialog, "cmdHelp");
    cmdOK = child<QPushButton>(dialog, "cmdOK");
    cmdCancel = child<QPushButton>(dialog, "cmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // Top to bottom: the section with area codes, its block frame and example, then the section
    // without area codes in the same way, then the buttons.
    layout->addWidget(lblAreaCodeAv);
    layout->addLayout(prefix);
    layout->addLayout(withArea);
    layout->addWidget(frmNumberBlocksAreaPres);
    layout->addWidget(frExample);
    layout->addWidget(lblAreaCodeNAv);
    layout->addLayout(withoutArea);
    layout->addWidget(frmNumberBlocksAreaNo);
    layout->addWidget(frExample2);
    layout->addLayout(buttons);
}

QList<ui::HistoryTextBox *> frmVorwahlenUi::combos() const
{
    // All 19 editable boxes; the constructor, Form_Load, values() and refusedByCheck each go
    // through this list, so a box left out here is neither loaded, saved, checked nor part of the
    // examples.
    return {cmbIDDPOut,   cmbVorwahlTrennOut1, cmbVorwahlTrennOut2, cmbDurchwahlTrennOut, cmbVorwahlTrennOutSingle,
            cmbBlockA[0], cmbBlockA[1],        cmbBlockS[0],        cmbBlockS[1],         cmbBlockS[2],
            cmbBlockS[3], cmbBlockS[4],        cmbBlockTrennAreaPres, cmbBlockT[0],       cmbBlockT[1],
            cmbBlockT[2], cmbBlockT[3],        cmbBlockT[4],        cmbBlockTrennAreaNo};
}

QList<QPair<ui::HistoryTextBox *, QString>> frmVorwahlenUi::separatorHistories() const
{
    // Only the seven separator boxes keep history files; the block-length boxes have none and are
    // not added to a history on OK.
    return {{cmbIDDPOut, QStringLiteral("IDDPOut.dat")},
            {cmbVorwahlTrennOut1, QStringLiteral("HyphenOut1.dat")},
            {cmbVorwahlTrennOut2, QStringLiteral("HyphenOut2.dat")},
            {cmbDurchwahlTrennOut, QStringLiteral("HyphenOut.dat")},
            {cmbBlockTrennAreaPres, QStringLiteral("BlockAreaPres.dat")},
            {cmbBlockTrennAreaNo, QStringLiteral("BlockAreaNo.dat")},
            {cmbVorwahlTrennOutSingle, QStringLiteral("HyphenOutSgl.dat")}};
}

frmVorwahlen::frmVorwahlen(Settings &settings, Messages &messages, refdb::Database &database,
                           const QString &programFolder, ui::HelpViewer &help, SettingTexts opener, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_messages(messages)
    , m_database(database)
    , m_programFolder(programFolder)
    , m_help(help)
    , m_opener(std::move(opener))
{
    // Controls are created before they are connected, and Form_Load runs last, once the
    // connections stand.
    m_ui.setupUi(this);
    for (ui::HistoryTextBox *box : m_ui.combos())
        connect(box, &QComboBox::editTextChanged, this, [this] { UpdateExamples(); });
    // A checkable frame switches its combos on and off with its tick.
    for (QGroupBox *box : {m_ui.frmNumberBlocksAreaPres, m_ui.frmNumberBlocksAreaNo})
        connect(box, &QGroupBox::toggled, this, [this] { UpdateExamples(); });
    connect(m_ui.cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    Form_Load();
}

void frmVorwahlen::setCaptions()
{
    setWindowTitle(QStringLiteral("Telefonnummer Optionen"));
    const QList<QPair<QLabel *, const char *>> captions = {
        {m_ui.lblAreaCode, "Ortvorwahl"}, {m_ui.lblAreaCode2, "Ortvorwahl"},
        {m_ui.lblAreaCodeAv, "Ortvorwahlen im Zielland vorhanden"},
        {m_ui.lblAreaCodeNAv, "Im Zielland sind keine Ortvorwahlen vorhanden"},
        {m_ui.lblCountryCode, "Ländervorwahl"}, {m_ui.lblDIDN, "Durchwahl"},
        {m_ui.lblSubscriberNumber, "Empfängernummer"}, {m_ui.lblSubscriberNumber2, "Empfängernummer"},
        {m_ui.lblTelephoneNumber, "Telefonnummer"}, {m_ui.lblTelephoneNumber2, "Telefonnummer"},
        {m_ui.lblTrennzeichen, "Trennzeichen"}, {m_ui.lblTrennzeichen2, "Trennzeichen"},
        {m_ui.lblPrefixCountryCode, "Internationales Präfix und Ländervorwahl"},
        {m_ui.lblBlocklaenge, "Blocklänge"}, {m_ui.lblBlocklaenge2, "Blocklänge"}};
    for (const auto &[label, text] : captions)
        label->setText(QString::fromUtf8(text));
    m_ui.cmdCancel->setText(QStringLiteral("Abbrechen"));
    m_ui.cmdOK->setText(QStringLiteral("OK"));
    m_ui.cmdHelp->setText(QStringLiteral("Hilfe"));
    m_ui.frmNumberBlocksAreaPres->setTitle(QString::fromUtf8("Nummernblöcke erzeugen"));
    m_ui.frmNumberBlocksAreaNo->setTitle(QString::fromUtf8("Nummernblöcke erzeugen"));
    m_ui.frExample->setTitle(QStringLiteral("Beispiel"));
    m_ui.frExample2->setTitle(QStringLiteral("Beispiel"));
}

void frmVorwahlen::Form_Load()
{
    trapErrors(m_messages, place::NumberFormatLoad, QString(), [this] {
        // Captions are set inside trapErrors too, so any failure while loading is reported under
        // the load place.
        setCaptions();
        QStringList names;
        for (ui::HistoryTextBox *box : m_ui.combos())
            names << box->objectName().mid(3);
        const NumberFormatValues stored = readNumberFormat(m_settings, names);
        for (ui::HistoryTextBox *box : m_ui.combos())
            box->setText(stored.value(box->objectName().mid(3), QString()));
        m_ui.frmNumberBlocksAreaPres->setChecked(stored.blocksAreaPres);
        m_ui.frmNumberBlocksAreaNo->setChecked(stored.blocksAreaNo);
        // Runs after the ticks are set, so the examples start from the loaded state.
        UpdateExamples();
        // History files are attached last, after the boxes hold their stored texts.
        SetHistoryFiles();
    });
}

NumberFormatValues frmVorwahlen::values() const
{
    // Everything is read from the controls as they stand, keyed the same way Form_Load reads them.
    NumberFormatValues v;
    for (ui::HistoryTextBox *box : m_ui.combos())
        v.texts.insert(box->objectName().mid(3), box->text());
    v.blocksAreaPres = m_ui.frmNumberBlocksAreaPres->isChecked();
    v.blocksAreaNo = m_ui.frmNumberBlocksAreaNo->isChecked();
    return v;
}

void frmVorwahlen::UpdateExamples()
{
    // Both examples come from one call on the current values; nothing is stored.
    const ExampleNumbers examples = exampleNumbers(values());
    m_ui.lblTel->setText(examples.withArea);
    m_ui.lblTelo->setText(examples.withoutArea);
}

void frmVorwahlen::SetHistoryFiles()
{
    for (const auto &[box, file] : m_ui.separatorHistories()) {
        // Each file lies in the folder AppPaths derives from the program folder; all seven share
        // the list title.
        box->setHistoryFile(AppPaths::historyFile(m_programFolder, file));
        box->setListTitle(QStringLiteral("Trennzeichen"));
    }
}

// Settings that would change the numbers again at every run, or lose
// digits, are refused before anything is stored; the box to change gets the
// focus.
bool frmVorwahlen::refusedByCheck(const NumberFormatValues &edited)
{
    const std::optional<SettingsProblem> problem =
        refusePendingTelSettings(m_settings, m_messages, m_database, settingTexts(edited), m_opener);
    if (!problem)
        return false;
    for (ui::HistoryTextBox *box : m_ui.combos()) {
        // The problem's setting is compared with the same key form; if no box has that key, none
        // gets the focus, but the values are still refused.
        if (box->objectName().mid(3) == problem->setting)
            box->setFocus();
    }
    return true;
}

void frmVorwahlen::cmdOK_Click()
{
    // The values are taken once, before trapErrors, so the check and the save see the same
    // snapshot.
    const NumberFormatValues edited = values();
    trapErrors(m_messages, place::NumberFormatOk, QString(), [&] {
        if (refusedByCheck(edited))
            return;
        // A failed write has been shown; the window stays open with the edits.
        if (!saveNumberFormat(m_settings, edited))
            return;
        // Entries go into the histories only after a successful save, so a refused or failed
        // attempt leaves them unchanged.
        for (const auto &entry : m_ui.separatorHistories())
            entry.first->addCurrentToHistory();
        // Reached only when the check and the save have both passed.
        accept();
    });
}

void frmVorwahlen::cmdCancel_Click()
{
    // Nothing is stored, and the history lists stay as they were.
    reject();
}

void frmVorwahlen::cmdHelp_Click()
{
    // Help is opened for this dialog through the viewer passed in at construction.
    m_help.showHelpFor(this);
}

} // namespace kw::contacts::telephone
