/*
 * Runs the replace dialog. The constructor wires the check boxes and buttons to their handlers,
 * and Form_Load labels the controls and fixes the folder class, the working set and the item type.
 * Replace builds a ReplaceRequest from the controls and passes it, with the working set and
 * m_record, to ReplaceInFolders. Undo passes the same record to UndoReplace. Both take m_ctx as
 * their frame, whose busy switch calls setRunning to lock the dialog while they work.
 */
#include "replace/frmReplace.h"

#include "platform/ui/BusyBar.h"
#include "platform/ui/HistoryTextBox.h"
#include "replace/ReplaceUndo.h"
#include "shell/AppPaths.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kw::replace {
namespace {

const QString kHistoryFile = QStringLiteral("ReplaceUserField.dat");

const char kHint[] = "Hinweis: Änderungen an Feldern, die mit einem Ausrufezeichen gekennzeichnet sind, "
                     "beeinflussen auch die entsprechenden Teilfelder. Z.B. wirkt sich eine Änderung im "
                     "vollständigen Namen auch auf die Anrede, den Vornamen, den Nachnamen... aus.";

} // namespace

frmReplace::frmReplace(ReplaceContext context, QWidget *parent) : QDialog(parent), m_ctx(std::move(context))
{
    // This lambda is how ReplaceInFolders and UndoReplace turn the dialog's lock on and off
    // through the frame they are given.
    m_ctx.switchBusy = [this](bool running) { setRunning(running); };
    m_ui.setupUi(this);
    connect(m_ui.chkLeer, &QCheckBox::clicked, this, [this] { chkLeer_Click(); });
    connect(m_ui.chkReplace, &QCheckBox::clicked, this, [this] { chkReplace_Click(); });
    connect(m_ui.chkUserDef, &QCheckBox::clicked, this, [this] { chkUserDef_Click(); });
    connect(m_ui.cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(m_ui.cmdUndo, &QPushButton::clicked, this, [this] { cmdUndo_Click(); });
    // Form_Load must follow setupUi, because it labels and reads the controls that setupUi
    // creates.
    Form_Load();
}

void frmReplace::Form_Load()
{
    setWindowTitle(QStringLiteral("Suchen und Ersetzen"));
    m_ui.frFields->setTitle(QStringLiteral("Felder"));
    m_ui.frFind->setTitle(QStringLiteral("Suchen nach:"));
    m_ui.frReplace->setTitle(QStringLiteral("Ersetzen durch:"));
    m_ui.sevFrame1->setTitle(QStringLiteral("Optionen"));
    m_ui.chkWord->setText(QStringLiteral("Nur ganzes Wort suchen."));
    m_ui.chkReplace->setText(QStringLiteral("Feldinhalt durch neuen Text ersetzen."));
    m_ui.chkLeer->setText(QStringLiteral("In leeren Feldern neuen Text einfügen."));
    m_ui.chkUserDef->setText(QStringLiteral("benutzerdefiniertes Feld"));
    m_ui.cmdUndo->setText(QStringLiteral("Rückgängig"));
    m_ui.cmdReplace->setText(QStringLiteral("Ersetzen"));
    m_ui.lblDescription->setText(QString::fromUtf8(kHint));
    m_ui.txtUserDef->setHistoryFile(AppPaths::historyFile(m_ctx.programFolder, kHistoryFile));
    m_ui.txtUserDef->setListTitle(QStringLiteral("Namen"));

    // m_record is empty until a run saves something; setRunning(false) enables Undo once the
    // record holds entries.
    m_ui.cmdUndo->setEnabled(false);
    m_messageClass = m_ctx.GetMarkedFolderClass();
    m_set = m_ctx.GetActivatedFolders(m_messageClass);
    // When the working set is not OK, m_type stays nullptr, the list stays empty and Replace stays
    // disabled.
    if (m_set.OK)
        fillFields();
    m_ui.cmdReplace->setEnabled(m_type != nullptr);
}

void frmReplace::fillFields()
{
    // A nullptr here means the message class has no known item type, so the critical message is
    // shown and nothing is listed.
    m_type = replaceItemType(m_messageClass);
    if (!m_type) {
        m_ctx.messages.ShowMessage(QStringLiteral("Kein gültiger Ordner gewählt."), ui::mb::Critical,
                                   titles::Hinweis);
        return;
    }
    // Rows follow the order of m_type->fields, so row k is field index k, which request() and
    // ReplaceRun rely on.
    for (const ReplaceField &field : m_type->fields)
        m_ui.lstFields->addItem(field.caption);
}

// Either option makes the search text meaningless, so it is hidden; the two
// exclude each other, and whole words only apply to a search.
void frmReplace::chkLeer_Click()
{
    const bool on = m_ui.chkLeer->isChecked();
    m_ui.txtFind->setVisible(!on);
    if (on)
        m_ui.chkReplace->setChecked(false);
    m_ui.chkReplace->setEnabled(!on);
    m_ui.chkWord->setEnabled(!on);
}

void frmReplace::chkReplace_Click()
{
    const bool on = m_ui.chkReplace->isChecked();
    m_ui.txtFind->setVisible(!on);
    if (on)
        m_ui.chkLeer->setChecked(false);
    m_ui.chkLeer->setEnabled(!on);
    m_ui.chkWord->setEnabled(!on);
}

void frmReplace::chkUserDef_Click()
{
    m_ui.txtUserDef->setEnabled(m_ui.chkUserDef->isChecked());
}

ReplaceRequest frmReplace::request() const
{
    ReplaceRequest r;
    r.type = m_type;
    // Walking the rows upward gives the ascending selectedFields that ReplaceRequest expects.
    for (int k = 0; k < m_ui.lstFields->count(); ++k) {
        if (m_ui.lstFields->item(k)->isSelected())
            r.selectedFields.append(k);
    }
    r.useUserField = m_ui.chkUserDef->isChecked();
    // The name is only taken when the box is checked; otherwise it stays empty.
    if (r.useUserField)
        r.userFieldName = m_ui.txtUserDef->text().trimmed();
    r.options = {m_ui.txtFind->text(), m_ui.txtReplace->text(), m_ui.chkWord->isChecked(),
                 m_ui.chkReplace->isChecked(), m_ui.chkLeer->isChecked()};
    return r;
}

void frmReplace::cmdReplace_Click()
{
    const ReplaceRequest r = request();
    // Ignored while a run or undo is under way, even when the handler is called directly rather
    // than through its disabled button.
    if (!m_type || m_running)
        return;
    if (!r.hasWork()) {
        m_ctx.messages.ShowMessage(QStringLiteral("Bitte wählen Sie mindestens ein Feld aus."), ui::mb::Exclamation,
                                   titles::Hinweis);
        return;
    }
    // The name enters the history only after the request has passed the check, so a refused click
    // adds nothing.
    if (r.useUserField)
        m_ui.txtUserDef->addCurrentToHistory();
    // This replaces m_record whole. A run that saves nothing leaves it empty, and the previous run
    // can then no longer be undone.
    ReplaceInFolders(m_ctx, r, m_set, m_record);
}

void frmReplace::cmdUndo_Click()
{
    if (!m_type || m_running || m_record.empty())
        return;
    // Restored entries leave m_record and failed ones stay, so a second click retries only the
    // rest.
    UndoReplace(m_ctx, m_record, m_ctx.openNamespace);
}

// Disabling the frames rather than the boxes in them keeps the interlocks'
// own enabled states for when the run is over.
void frmReplace::setRunning(bool running)
{
    m_running = running;
    for (QWidget *w : {static_cast<QWidget *>(m_ui.frFields), static_cast<QWidget *>(m_ui.frFind),
                       static_cast<QWidget *>(m_ui.frReplace), static_cast<QWidget *>(m_ui.sevFrame1)})
        w->setEnabled(!running);
    m_ui.cmdReplace->setEnabled(!running);
    m_ui.cmdUndo->setEnabled(!running && !m_record.empty());
    if (running)
        m_ui.sevWaitBar1->start();
    else
        m_ui.sevWaitBar1->stop();
}

void frmReplace::reject()
{
    // Escape is swallowed while running, just as closeEvent ignores a close.
    if (!m_running)
        QDialog::reject();
}

void frmReplace::closeEvent(QCloseEvent *event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace kw::replace
