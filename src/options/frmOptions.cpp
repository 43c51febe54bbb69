/*
 * The full options dialog: widgets live in m_ui and the logic in m_form, which shares the same ui,
 * settings, messages, program folder and reference database. The constructor builds the ui,
 * connects the buttons and the three priority sliders, and wires the telephone page, layout editor
 * and help sections. It then enables OK from the result of Form_Load. An event filter on the two
 * layout combos picks which layout the token buttons edit. OK closes the dialog only when
 * m_form.cmdOK_Click approves.
 */
#include "options/frmOptions.h"

#include "contacts/telephone/TelSettingsCheck.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/HistoryTextBox.h"
#include "shell/AppServices.h"
#include "shell/BrowseForFolderFunctions.h"
#include "shell/ErrorTrap.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <array>

namespace kw::options {
namespace {

// The sections of the options' help page, one per tab of TabMain.
const std::array<const char *, 5> kTabSections = {"duplikate", "telefon", "anlagen", "namen", "allgemein"};

} // namespace

// m_form receives m_ui before setupUi creates the controls. It reaches them only through Form_Load
// and the slots connected below, all of which come after setupUi.
frmOptions::frmOptions(AppServices &services, TelDialogHooks hooks, QWidget *parent)
    : QDialog(parent), m_services(services), m_hooks(std::move(hooks)),
      m_form(m_ui, services.settings, services.messages, services.paths.programFolder,
             &services.referenceDatabase)
{
    m_ui.setupUi(this);
    connect(m_ui.cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(m_ui.cmdAttPath, &QToolButton::clicked, this, [this] { cmdAttPath_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(m_ui.sldPrio[i], &QSlider::valueChanged, this, [this, i] { m_form.sldPrio_Change(i); });
    wireTelephonePage();
    wireLayoutEditor();
    wireHelpSections();
    m_ui.cmdOK->setDefault(true);
    // A dialog that could not load its values must not write them.
    m_ui.cmdOK->setEnabled(m_form.Form_Load());
}

void frmOptions::wireTelephonePage()
{
    connect(m_ui.frFilterTel, &QGroupBox::toggled, this, [this] { m_form.frFilterTel_Click(); });
    const auto apply = [this] { ApplyCountryPreset(m_ui.cmbCountrySelect, m_ui.prefixes()); };
    // currentIndexChanged also fires for programmatic changes. activated fires when the user picks
    // an item, even the one already selected, so such a pick applies the preset again. A user's
    // new pick triggers both signals.
    connect(m_ui.cmbCountrySelect, &QComboBox::currentIndexChanged, this, apply);
    connect(m_ui.cmbCountrySelect, &QComboBox::activated, this, apply);
    connect(m_ui.cmdTelDB, &QPushButton::clicked, this, [this] {
        // Hooks may be empty, and then their buttons do nothing.
        if (m_hooks.showTelDB)
            m_hooks.showTelDB(this);
    });
    connect(m_ui.cmdTelOptions, &QPushButton::clicked, this, [this] {
        if (!m_hooks.showVorwahlen)
            return;
        // The separators there are judged against the extension separator
        // shown here, saved or not: both may change in one go.
        TelDialogHooks::SettingTexts shown;
        // valuesToSave reflects the controls as shown, not the stored settings.
        for (const auto &[name, value] : m_form.valuesToSave())
            shown.insert(name, value);
        m_hooks.showVorwahlen(this, shown);
    });
}

// F1 and the help button open the section of the tab shown.
void frmOptions::wireHelpSections()
{
    const auto follow = [this](int tab) {
        // An index outside the five sections, such as -1 with no tab, leaves the help section
        // unchanged.
        if (tab >= 0 && tab < int(kTabSections.size()))
            setProperty(ui::kHelpSectionProperty, QString::fromLatin1(kTabSections[tab]));
    };
    connect(m_ui.TabMain, &QTabWidget::currentChanged, this, follow);
    // Called once here, because currentChanged fires only on a later change and the section must
    // match the tab shown at opening.
    follow(m_ui.TabMain->currentIndex());
}

void frmOptions::wireLayoutEditor()
{
    LayoutEditor &editor = m_form.layoutEditor();
    for (const LayoutToken &token : layoutTokens()) {
        const int index = token.index;
        // The editor lives in m_form, a member of this dialog, and the connections are owned by
        // this dialog, so the captured reference outlives every slot.
        connect(m_ui.cmdZeichen[index], &QPushButton::clicked, this, [&editor, index] { editor.cmdZeichen_Click(index); });
    }
    connect(m_ui.roCommand1, &QPushButton::clicked, this, [&editor] { editor.roCommand1_Click(); });
    connect(m_ui.cmdDelLayout, &QPushButton::clicked, this, [&editor] { editor.cmdDelLayout_Click(); });
    // Both boxes are cast to QComboBox* so the braced list has one element type.
    for (QComboBox *box : {static_cast<QComboBox *>(m_ui.cmbFileAsLayoutEx), static_cast<QComboBox *>(m_ui.cmbSubjectLayout)}) {
        connect(box, &QComboBox::editTextChanged, this, [&editor] { editor.pExampleNew(); });
        box->installEventFilter(this);
        // The filter goes on the combo and its line edit, since either can receive focus.
        box->lineEdit()->installEventFilter(this);
    }
    connect(m_ui.optSaveAs, &QRadioButton::toggled, this, [&editor] { editor.pExampleNew(); });
}

// Focusing a layout box makes it the target of the token buttons.
bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_ui.cmbFileAsLayoutEx || watched == m_ui.cmbFileAsLayoutEx->lineEdit())
            m_ui.optSaveAs->setChecked(true);
        else if (watched == m_ui.cmbSubjectLayout || watched == m_ui.cmbSubjectLayout->lineEdit())
            m_ui.optBetreff->setChecked(true);
    }
    // Events are never consumed here. The base result is returned, so focus handling goes on as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void frmOptions::cmdOK_Click()
{
    if (m_form.cmdOK_Click())
        accept();
}

void frmOptions::cmdCancel_Click()
{
    reject();
}

void frmOptions::cmdHelp_Click()
{
    // help may be null, and then the help button does nothing.
    if (m_services.help)
        m_services.help->showHelpFor(this);
}

void frmOptions::cmdAttPath_Click()
{
    // The folder label's text serves as the prompt. An empty result, as on cancel, leaves the path
    // as it was.
    const QString folder = BrowseForFolder(*m_services.folderPicker, m_services.messages, m_ui.lblFolderAtt->text(), this);
    if (!folder.isEmpty())
        m_ui.txtAttPath->setText(folder);
}

} // namespace kw::options
