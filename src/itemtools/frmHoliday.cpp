/*
 * Builds and runs the school-holiday dialog. setupUi creates two framed editable combos, the
 * insert button and the legend label, and the constructor fills them through Form_Load before it
 * connects any signal. Form_Load takes the working set of appointment folders once and enables the
 * button only when that set is OK. It then fills the state list for the preset country "DE".
 * Editing the country text refills the states, and each click hands the chosen state and country,
 * with the stored working set, to holidays::InsertHolidays.
 */
#include "itemtools/frmHoliday.h"

#include "platform/ui/WidgetBuild.h"
#include "shell/ErrorTrap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::itemtools {
namespace {

using ui::build::child;

const QString kLegend = QString::fromUtf8(
    "Legende: AG = Aargau, AI = Appenzell Innerrhoden, AR = Appenzell Ausserrhoden, BE = Bern, BL = Basel- "
    "Landschaft, BS = Basel-Stadt, FR = Fribourg/Freiburg, GE = Genève, GL = Glarus, GR = Graubünden, "
    "JU = Jura, LU = Luzern, NE = Neuchâtel, NW = Nidwalden, OW = Obwalden, SG = St.Gallen, "
    "SH = Schaffhausen, SO = Solothurn, SZ = Schwyz, TG = Thurgau, TI = Ticino, UR = Uri, VD = Vaud, "
    "VS = Wallis/Valais, ZG = Zug, ZH = Zürich, FL = Fürstentum Liechtenstein");

// Each combo gets its own vertical layout inside its frame. NoInsert keeps typed text out of the
// list, so the list holds only what Form_Load or FillStates put there.
QComboBox *comboIn(QGroupBox *frame, const char *name)
{
    auto *box = child<QComboBox>(frame, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    (new QVBoxLayout(frame))->addWidget(box);
    return box;
}

} // namespace

void frmHolidayUi::setupUi(QDialog *dialog)
{
    ui::build::named(dialog, "frmHoliday");
    auto *layout = new QGridLayout(dialog);
    sevFrame2 = child<QGroupBox>(dialog, "sevFrame2");
    txtCountry = comboIn(sevFrame2, "txtCountry");
    sevFrame1 = child<QGroupBox>(dialog, "sevFrame1");
    txtState = comboIn(sevFrame1, "txtState");
    cmdEinfuegen = child<QPushButton>(dialog, "cmdEinfügen");
    sevLabel1 = child<QLabel>(dialog, "sevLabel1");
    sevLabel1->setWordWrap(true);
    layout->addWidget(sevFrame2, 0, 0);
    layout->addWidget(sevFrame1, 1, 0);
    layout->addWidget(cmdEinfuegen, 1, 1, Qt::AlignBottom);
    layout->addWidget(sevLabel1, 2, 0, 1, 2);
}

frmHoliday::frmHoliday(holidays::HolidayServices services, QWidget *parent)
    : QDialog(parent)
    , m_services(std::move(services))
{
    m_ui.setupUi(this);
    Form_Load();
    // Connected after the load, which fills the lists itself.
    connect(m_ui.txtCountry, &QComboBox::editTextChanged, this, [this] { FillStates(); });
    connect(m_ui.cmdEinfuegen, &QPushButton::clicked, this, [this] { cmdEinfuegen_Click(); });
}

void frmHoliday::Form_Load()
{
    setWindowTitle(QString::fromUtf8("Schulferien einfügen"));
    m_ui.sevFrame2->setTitle(QString::fromUtf8("Länderkürzel (DE=Deutschland, CH=Schweiz)"));
    m_ui.sevFrame1->setTitle(QStringLiteral("Bundesland / Kanton"));
    m_ui.cmdEinfuegen->setText(QString::fromUtf8("Einfügen"));
    m_ui.sevLabel1->setText(kLegend);
    m_ui.txtCountry->setEditText(QStringLiteral("DE"));

    // The working set is taken only here. Every later insertion uses this same set, so folders
    // ticked after the dialog opened are not included.
    m_set = m_services.GetActivatedFolders(gatemode::OnlyAppointment);
    mFoldersOK = m_set.OK;
    m_ui.cmdEinfuegen->setEnabled(mFoldersOK);
    // The states come from the edit text "DE" set above. Adding the "DE"/"CH" items afterwards
    // starts no refill, because editTextChanged is connected only after Form_Load returns.
    FillStates();
    m_ui.txtCountry->addItems({QStringLiteral("DE"), QStringLiteral("CH")});
}

void frmHoliday::FillStates()
{
    // Cleared first: after a failure the list must not offer the states of
    // the country chosen before.
    m_ui.txtState->clear();
    // If statesOf fails, trapErrors reports it through the messages and the list stays cleared and
    // empty.
    trapErrors(m_services.messages, place::HolidayFillStates, {}, [this] {
        m_ui.txtState->addItems(holidays::statesOf(m_services.referenceDatabase, m_ui.txtCountry->currentText()));
    });
    // A state is chosen, never preset: the box stays empty until the user picks one.
    m_ui.txtState->setCurrentIndex(-1);
}

void frmHoliday::cmdEinfuegen_Click()
{
    // The currentText of both combos is passed, so a country or state typed but not in the list
    // goes through as typed. When no state was picked, an empty state is passed.
    holidays::InsertHolidays(m_services, m_set, m_ui.txtState->currentText(), m_ui.txtCountry->currentText());
}

} // namespace kw::itemtools
