/*
 * Builds the "Namen testen" dialog, in which a full name typed into a history box is split into
 * title, first, middle and last name and suffix, each shown in its own frame. setupUi creates and
 * lays out the widgets. The constructor then runs Form_Load to set the texts and the history file,
 * and connects the signals afterwards. Every edit of the name and every toggle of the checkbox
 * runs ShowNameCheckResult. It acquires the word tables once, parses through nameCheckResult and
 * writes the results into the labels.
 */
#include "contacts/names/frmNameCheck.h"

#include "contacts/names/NameCorrectionFunctions.h"
#include "platform/core/PlatformError.h"
#include "platform/ui/HistoryTextBox.h"
#include "platform/ui/WidgetBuild.h"
#include "shell/AppPaths.h"
#include "shell/GlobalFunctions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kw::contacts::names {
namespace {

using ui::build::named;

// A part's label inside its frame. The frames stand one below the other, so
// each part has the dialog's whole width: a title such as "Frau Prof. Dr. med.
// Dipl.-Ing." is shown in full, and the dialog still fits 800 x 600.
QLabel *partLabel(QDialog *dialog, QGroupBox *&frame, const char *frameName, const char *labelName,
                  const QString &caption)
{
    // frame is an out parameter: the caller's member is set here so that setupUi can add the frame
    // to the dialog's layout afterwards.
    frame = named(new QGroupBox(caption, dialog), frameName);
    auto *label = named(new QLabel(frame), labelName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(frame))->addWidget(label);
    return label;
}

// Taken by value, so doubling works on a copy: "Müller & Söhne" becomes "Müller && Söhne".
QString labelText(QString part)
{
    return part.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

void frmNameCheckUi::setupUi(QDialog *dialog)
{
    named(dialog, "frmNameCheck");
    auto *layout = new QVBoxLayout(dialog);
    lblInfo = named(new QLabel(dialog), "lblInfo");
    // Wrapping keeps the two-paragraph info text within the dialog's width.
    lblInfo->setWordWrap(true);
    txtFullname = named(new ui::HistoryTextBox(dialog), "txtFullname");
    chkBusinessCheck = named(new QCheckBox(QStringLiteral("Firmennamen erkennen"), dialog), "chkBusinessCheck");
    lblTitle = partLabel(dialog, fraTitle, "fraTitle", "lblTitle", QStringLiteral("Anrede"));
    lblFirstname = partLabel(dialog, fraFirstname, "fraFirstname", "lblFirstname", QStringLiteral("Vorname"));
    lblMiddleName =
        partLabel(dialog, fraMiddleName, "fraMiddleName", "lblMiddleName", QStringLiteral("weitere Vornamen"));
    lblLastName = partLabel(dialog, fraLastName, "fraLastName", "lblLastName", QStringLiteral("Nachname"));
    lblSuffix = partLabel(dialog, fraSuffix, "fraSuffix", "lblSuffix", QStringLiteral("Namenzusatz"));
    lblDes = named(new QLabel(dialog), "lblDes");
    layout->addWidget(lblInfo);
    layout->addWidget(txtFullname);
    layout->addWidget(chkBusinessCheck);
    // The frames are stacked in the order of the parts in a full name.
    for (QGroupBox *frame : {fraTitle, fraFirstname, fraMiddleName, fraLastName, fraSuffix})
        layout->addWidget(frame);
    layout->addWidget(lblDes);
    layout->addStretch();
    // The height comes from the size hint, so it must be taken after every widget has been added;
    // only the width is fixed.
    dialog->resize(480, dialog->sizeHint().height());
    // A label reads "&&" as one "&" only while it has a buddy; the parts
    // come with every "&" doubled, so none becomes an access key.
    for (QLabel *label : {lblTitle, lblFirstname, lblMiddleName, lblLastName, lblSuffix})
        label->setBuddy(txtFullname);
}

NameCheckResult nameCheckResult(const QString &fullName, bool checkBusiness, NameWordSource &words,
                                Messages &messages)
{
    // A parse that threw has already reported to messages; its parts fall back to a default
    // ParsedName.
    const ParsedName p = ParseFullName(fullName, checkBusiness, words, messages).value_or(ParsedName());
    NameCheckResult r{labelText(p.Title),    labelText(p.FirstName), labelText(p.MiddleName),
                      labelText(p.LastName), labelText(p.Suffix),    QString()};
    // The two-people notice wins over the company notice when both flags are set.
    if (p.IsCouple)
        r.lblDes = TwoPeopleNotice;
    else if (p.IsBusiness)
        r.lblDes = QStringLiteral("Es wurde ein Firmenname erkannt!");
    return r;
}

frmNameCheck::frmNameCheck(NameWordSource &words, Messages &messages, const QString &programFolder,
                           QWidget *parent)
    : QDialog(parent), m_words(words), m_messages(messages), m_programFolder(programFolder)
{
    // Form_Load uses the widgets in m_ui, so setupUi must run first.
    m_ui.setupUi(this);
    Form_Load();
    // Both signals lead to the same refresh; the lambdas drop the signal arguments.
    connect(m_ui.txtFullname, &QComboBox::editTextChanged, this, [this] { txtFullname_Change(); });
    connect(m_ui.chkBusinessCheck, &QCheckBox::toggled, this, [this] { chkBusinessCheck_Click(); });
}

void frmNameCheck::Form_Load()
{
    setWindowTitle(QStringLiteral("Namen testen"));
    m_ui.lblInfo->setText(QStringLiteral("Geben Sie einen vollständigen Namen ein.\n\n"
                                         "Hiermit können Sie testen wie die Namen korrigieren-Funktion arbeitet."));
    m_ui.txtFullname->setHistoryFile(AppPaths::historyFile(m_programFolder, QStringLiteral("Fullname.dat")));
    m_ui.txtFullname->setListTitle(QStringLiteral("Namen"));
}

void frmNameCheck::txtFullname_Change()
{
    ShowNameCheckResult();
}

void frmNameCheck::chkBusinessCheck_Click()
{
    ShowNameCheckResult();
}

// The tables are taken here, not inside the parser, so that an unusable
// reference database is said once per opening instead of at every key.
void frmNameCheck::ShowNameCheckResult()
{
    std::shared_ptr<const NameWordTables> tables;
    // A thrown PlatformError is reported through m_tablesReport, and tables stays null.
    m_tablesReport(m_messages, place::ParseFullName, QString(), [&] {
        tables = m_words.acquire();
        if (!tables)
            throw PlatformError(errors::kDatabase, QString::fromUtf8("Die Namenstabellen sind nicht verfügbar."));
    });
    NameCheckResult r;
    if (tables) {
        // The already acquired tables are wrapped so that the parse reads these same tables.
        FixedNameWordSource words(tables);
        r = nameCheckResult(m_ui.txtFullname->text(), m_ui.chkBusinessCheck->isChecked(), words, m_messages);
    }
    // The labels are written even without tables, so parts left from an earlier name are replaced
    // by the defaults of r.
    m_ui.lblTitle->setText(r.lblTitle);
    m_ui.lblFirstname->setText(r.lblFirstname);
    m_ui.lblMiddleName->setText(r.lblMiddleName);
    m_ui.lblLastName->setText(r.lblLastName);
    m_ui.lblSuffix->setText(r.lblSuffix);
    m_ui.lblDes->setText(r.lblDes);
}

} // namespace kw::contacts::names
