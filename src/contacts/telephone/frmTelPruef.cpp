/*
 * A dialog that runs the telephone formatter on each edit of its history box and shows the answer.
 * Each text change calls ShowTestResult, which makes sure the cached TelTables can be read,
 * formats the trimmed input with the shared settings and database, and colours the output through
 * telTestResult. Errors during a run are reported through trapErrors under the test dialog's
 * place.
 */
#include "contacts/telephone/frmTelPruef.h"

#include "contacts/telephone/TelNrStandard.h"
#include "contacts/telephone/TelSettings.h"
#include "contacts/telephone/TelTables.h"
#include "platform/refdb/Database.h"
#include "platform/ui/HistoryTextBox.h"
#include "platform/ui/WidgetBuild.h"
#include "shell/AppPaths.h"
#include "shell/ErrorTrap.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kw::contacts::telephone {

void frmTelPruefUi::setupUi(QDialog *dialog)
{
    using ui::build::child;
    ui::build::named(dialog, "frmTelPruef");
    auto *layout = new QVBoxLayout(dialog);
    lblInfo = child<QLabel>(dialog, "lblInfo");
    // Word wrap lets the long instruction text break over lines instead of widening the dialog.
    lblInfo->setWordWrap(true);
    lblTelNr = child<QLabel>(dialog, "lblTelNr");
    txtTelNr = child<ui::HistoryTextBox>(dialog, "txtTelNr");
    frmOut = child<QGroupBox>(dialog, "frmOut");
    auto *outLayout = new QVBoxLayout(frmOut);
    lblAusgabe = child<QLabel>(frmOut, "lblAusgabe");
    // Selectable so that the formatted number can be copied out.
    lblAusgabe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outLayout->addWidget(lblAusgabe);
    layout->addWidget(lblInfo);
    layout->addWidget(lblTelNr);
    layout->addWidget(txtTelNr);
    layout->addWidget(frmOut);
}

TelTestResult telTestResult(const QString &input, const QString &formatted, bool notOneNumber)
{
    if (notOneNumber)
        return {TelNrStandard::notOneNumberText(), QColor(0, 0, 0)};
    // Blanks at either end are ignored: "030 1234 " against "030 1234" counts as unchanged and
    // stays black.
    const bool differs = trimBlanks(formatted) != trimBlanks(input);
    return {formatted, differs ? QColor(0, 170, 0) : QColor(0, 0, 0)};
}

frmTelPruef::frmTelPruef(Settings &settings, Messages &messages, refdb::Database &database,
                         const QString &programFolder, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_messages(messages)
    , m_database(database)
    , m_programFolder(programFolder)
{
    // The controls must exist before the connection and Form_Load use them.
    m_ui.setupUi(this);
    connect(m_ui.txtTelNr, &QComboBox::editTextChanged, this, [this] { txtTelNr_Change(); });
    Form_Load();
}

void frmTelPruef::Form_Load()
{
    setWindowTitle(QStringLiteral("Telefonnummer testen"));
    m_ui.lblInfo->setText(QString::fromUtf8("Geben Sie eine beliebig formatierte Telefonnummer ein. Hiermit können "
                                            "Sie das Ergebnis der Tel.-Nr.-vereinheitlichen-Funktion testen."));
    m_ui.frmOut->setTitle(QStringLiteral("Ausgabe:"));
    m_ui.lblTelNr->setText(QStringLiteral("Telefonnummer"));
    // The typed numbers' history is kept in Tel.dat, located through AppPaths from the program
    // folder.
    m_ui.txtTelNr->setHistoryFile(AppPaths::historyFile(m_programFolder, QStringLiteral("Tel.dat")));
    m_ui.txtTelNr->setListTitle(QStringLiteral("Namen"));
}

void frmTelPruef::txtTelNr_Change()
{
    ShowTestResult();
}

// A missing or unreadable reference database is said once per opening, not
// at every keystroke; the output stays empty until it can be read.
bool frmTelPruef::databaseUsable()
{
    return m_databaseReport(m_messages, place::TelTestDialog, QString(), [this] {
        // Only whether the tables load matters here; the loaded object is left in the database's
        // cache for later use.
        m_database.cached<TelTables>([](refdb::Connection &db) { return TelTables::read(db); });
    });
}

void frmTelPruef::ShowTestResult()
{
    trapErrors(m_messages, place::TelTestDialog, QString(), [this] {
        QString input = trimBlanks(m_ui.txtTelNr->text());
        // An empty input skips the database check; when the database is unusable the input is
        // emptied, so the formatter runs on an empty text.
        if (!input.isEmpty() && !databaseUsable())
            input.clear();
        bool changed = false;
        bool notOneNumber = false;
        const QString out =
            TelNrStandard::FormatTelNumber(input, changed, m_settings, m_messages, m_database, &notOneNumber);
        const TelTestResult result = telTestResult(input, out, notOneNumber);
        m_ui.lblAusgabe->setText(result.text);
        // Pending events are processed after the text and again after the colour, so the label
        // repaints while typing goes on.
        QCoreApplication::processEvents();
        QPalette palette = m_ui.lblAusgabe->palette();
        palette.setColor(QPalette::WindowText, result.colour);
        palette.setColor(QPalette::Text, result.colour);
        m_ui.lblAusgabe->setPalette(palette);
        QCoreApplication::processEvents();
    });
}

} // namespace kw::contacts::telephone
