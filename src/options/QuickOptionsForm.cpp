/*
 * Drives the quick-options wizard: pages in a stacked widget, Back and Forward buttons, and a
 * final save. Form_Load loads the controls under trapErrors and keeps the outcome in m_loaded.
 * showPage mirrors m_page onto the pages and buttons. On the last page Forward runs
 * SaveAllSettings, which checks the layout, the ruled boxes and the telephone settings in that
 * order. It brings the page of a refused control to the front and writes the settings only when
 * every check passes.
 */
#include "options/QuickOptionsForm.h"

#include "options/CountryPresets.h"
#include "options/LayoutEditor.h"
#include "options/NameRule.h"
#include "options/OptionsChecks.h"
#include "options/OptionsForm.h"
#include "options/frmQuickOptionsUi.h"
#include "shell/ErrorTrap.h"
#include "shell/SettingRules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace kw::options {

QuickOptionsForm::QuickOptionsForm(frmQuickOptionsUi &ui, Settings &settings, Messages &messages,
                                   refdb::Database *referenceDatabase)
    : m_ui(ui), m_settings(settings), m_messages(messages), m_referenceDatabase(referenceDatabase)
{
}

void QuickOptionsForm::Form_Load()
{
    m_page = 0;
    // m_loaded is the trapErrors result, so a failure anywhere in loading, requireReadableSettings
    // included, keeps saving disabled.
    m_loaded = trapErrors(m_messages, place::OptionsLoad, {}, [this] {
        loadControls(m_ui.controls(), m_settings);
        // The loaded layout text is kept before the presets are added, because adding items to the
        // empty combo can replace its edit text.
        const QString text = m_ui.cmbFileAsLayoutEx->currentText();
        {
            // Blocking signals keeps listeners from reacting to the interim list and index
            // changes.
            const QSignalBlocker quiet(m_ui.cmbFileAsLayoutEx);
            m_ui.cmbFileAsLayoutEx->addItems({QStringLiteral("Nachname, Vorname"),
                                              QStringLiteral("Vorname Nachname Namenszusatz"), QStringLiteral("Firma"),
                                              QStringLiteral("Nachname, Vorname (Firma)"),
                                              QStringLiteral("Firma (Nachname, Vorname)")});
            // With no index selected, the saved text is restored even when it matches none of the
            // five presets.
            m_ui.cmbFileAsLayoutEx->setCurrentIndex(-1);
            m_ui.cmbFileAsLayoutEx->setEditText(text);
        }
        FillCountryList(m_ui.cmbCountrySelect, false);
        requireReadableSettings(m_settings);
    });
    // Runs even after a failed load, so the pages can still be browsed while Fertigstellen stays
    // disabled.
    showPage();
}

void QuickOptionsForm::showPage()
{
    m_ui.pages->setCurrentIndex(m_page);
    m_ui.cmdBack->setEnabled(m_page > 0);
    const bool last = m_page == kPages - 1;
    m_ui.cmdForward->setText(last ? QStringLiteral("&Fertigstellen") : QStringLiteral("&Weiter"));
    // Values that could not be read are not written back.
    m_ui.cmdForward->setEnabled(m_loaded || !last);
}

// Returns true only when the settings were written. Moving to the next page or a refused save
// returns false.
bool QuickOptionsForm::cmdForward_Click()
{
    if (m_page < kPages - 1) {
        ++m_page;
        showPage();
        return false;
    }
    return SaveAllSettings();
}

void QuickOptionsForm::cmdBack_Click()
{
    if (m_page == 0)
        return;
    --m_page;
    showPage();
}

void QuickOptionsForm::cmbCountrySelect_Change()
{
    ApplyCountryPreset(m_ui.cmbCountrySelect, m_ui.prefixes());
}

bool QuickOptionsForm::SaveAllSettings()
{
    if (!m_loaded)
        return false;
    // The first failing check stops the save. Later checks and the write do not run.
    if (!checkLayout(m_messages, m_ui.cmbFileAsLayoutEx->currentText(), m_ui.lblFileAsLayout->text()))
        return false;
    if (refusedBoxes())
        return false;
    const SettingValues values = controlValues(m_ui.controls());
    // nullopt means the telephone check passed. An engaged value, even nullptr, means a refusal.
    if (const std::optional<QWidget *> refused =
            refusedTelephoneControl(m_settings, m_messages, m_referenceDatabase, m_ui.controls(), values)) {
        showControl(*refused);
        return false;
    }
    return writeSettings(m_settings, m_messages, values);
}

// The rules the boxes apply while typing, for values loaded from the
// settings file too, and the export folder.
bool QuickOptionsForm::refusedBoxes()
{
    const QList<RuledBox> boxes = {
        {m_ui.txtCountryCode, captionOf(m_ui.lblCountryCode->text())},
        {m_ui.txtIDDP, captionOf(m_ui.lblIDDP->text())},
        {m_ui.txtNDDP, captionOf(m_ui.lblNDDP->text())},
        {m_ui.txtDurchwahlTrenn, captionOf(m_ui.frDurchwahl->title())},
        {m_ui.txtAttPath, attachmentFolderCaption()}, // its page's heading is a question
    };
    QLineEdit *refused = firstRefusedBox(m_messages, boxes);
    showControl(refused);
    // The pointer converts to bool: any refused box makes this true.
    return refused;
}

// Its page comes to the front and it gets the focus.
void QuickOptionsForm::showControl(QWidget *control)
{
    if (!control)
        return;
    // The loop does not stop at a match, so the last page containing the control wins. If no page
    // contains it, m_page stays as it was.
    for (int page = 0; page < kPages; ++page) {
        if (m_ui.frMain[page]->isAncestorOf(control))
            m_page = page;
    }
    showPage();
    control->setFocus();
}

} // namespace kw::options
