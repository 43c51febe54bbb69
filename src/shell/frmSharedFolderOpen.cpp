/*
 * A dialog that opens a default folder of another user from a name and a folder type. setupUi()
 * lays out the name box, check button, type list and OK. The constructor wires them and runs
 * Form_Load(), which fills the captions and the type list. A "resolved" marker on the name box is
 * cleared by any edit and set when the address book resolves the name. OK resolves again, opens
 * the folder at the chosen list position, passes it to SharedFolder and the optional frame, then
 * accepts.
 */
#include "shell/frmSharedFolderOpen.h"

#include "platform/mailstore/NameSpace.h"
#include "platform/ui/WidgetBuild.h"
#include "shell/ErrorTrap.h"
#include "shell/MailProfile.h"
#include "shell/MailServices.h"
#include "shell/SharedFolder.h"
#include "shell/SharedFolderOpen.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kw {
namespace {

// What a window manager puts beside the title: the window icon and up to
// three buttons.
constexpr int kTitleBarExtras = 140;

// Wide enough that the title, usually drawn in bold, is not cut.
int titleWidth(const QWidget &window)
{
    QFont title = window.font();
    title.setBold(true);
    // A title 310 pixels wide in bold gives a minimum of 450 pixels.
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + kTitleBarExtras;
}

} // namespace

void frmSharedFolderOpenUi::setupUi(QDialog *dialog)
{
    using ui::build::child;
    ui::build::named(dialog, "frmSharedFolderOpen");
    // Row 0 holds the name label across both columns, row 1 the box and the check button, row 2
    // the folder label, and row 3 the type list and OK.
    auto *layout = new QGridLayout(dialog);
    lblName = child<QLabel>(dialog, "lblName");
    txtName = ui::build::text(dialog, "txtName");
    cmdNameCheck = child<QPushButton>(dialog, "cmdNameCheck");
    lblOrdner = child<QLabel>(dialog, "lblOrdner");
    cmbFolderTyp = child<QComboBox>(dialog, "cmbFolderTyp");
    cmdOK = child<QPushButton>(dialog, "cmdOK");
    // Each label over its box, and tied to it for screen readers.
    lblName->setBuddy(txtName);
    lblOrdner->setBuddy(cmbFolderTyp);
    layout->addWidget(lblName, 0, 0, 1, 2);
    layout->addWidget(txtName, 1, 0);
    layout->addWidget(cmdNameCheck, 1, 1);
    layout->addWidget(lblOrdner, 2, 0, 1, 2);
    layout->addWidget(cmbFolderTyp, 3, 0);
    layout->addWidget(cmdOK, 3, 1);
}

frmSharedFolderOpen::frmSharedFolderOpen(MailProfile &profile, Messages &messages, SharedFolder &shared,
                                         SharedFolderFrame *frame, QWidget *parent)
    : QDialog(parent), m_profile(profile), m_messages(messages), m_shared(shared), m_frame(frame)
{
    m_ui.setupUi(this);
    // textChanged fires on setText() too, which is how takeResolvedName() clears the marker before
    // setting it.
    connect(m_ui.txtName, &QLineEdit::textChanged, this, [this] { txtName_Change(); });
    connect(m_ui.cmdNameCheck, &QPushButton::clicked, this, [this] { cmdNameCheck_Click(); });
    connect(m_ui.cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // As the default button, Enter in the name box triggers OK.
    m_ui.cmdOK->setDefault(true);
    Form_Load();
}

void frmSharedFolderOpen::Form_Load()
{
    setWindowTitle(QString::fromUtf8("Ordner eines anderen Benutzers öffnen"));
    m_ui.cmdNameCheck->setText(QString::fromUtf8("Namen überprüfen"));
    m_ui.cmdOK->setText(QStringLiteral("OK"));
    m_ui.lblName->setText(QStringLiteral("Name:"));
    m_ui.lblOrdner->setText(QStringLiteral("Ordner"));
    // Cleared first so a second load does not list the types twice.
    m_ui.cmbFolderTyp->clear();
    for (const SharedFolderType &type : sharedFolderTypes())
        m_ui.cmbFolderTyp->addItem(type.text);
    // The list position doubles as the folder index in cmdOK_Click(), so the entries must stay in
    // the order sharedFolderTypes() gives them.
    m_ui.cmbFolderTyp->setCurrentIndex(0);
    // The larger of the layout's need and the title's width, so neither the controls nor the title
    // are cut.
    setMinimumWidth(std::max(minimumSizeHint().width(), titleWidth(*this)));
    adjustSize();
}

// The marker shows as the address book's usual underlined name.
void frmSharedFolderOpen::setResolved(bool resolved)
{
    m_resolved = resolved;
    QFont font = m_ui.txtName->font();
    font.setUnderline(resolved);
    m_ui.txtName->setFont(font);
    // Also stored as the dynamic property "resolved", which style sheets can select on.
    m_ui.txtName->setProperty("resolved", resolved);
}

void frmSharedFolderOpen::txtName_Change()
{
    setResolved(false);
}

void frmSharedFolderOpen::takeResolvedName(const QString &displayName)
{
    m_ui.txtName->setText(displayName); // an edit: clears the marker first
    // Must come after setText(): in the other order, the textChanged handler would clear the
    // marker again at once.
    setResolved(true);
}

void frmSharedFolderOpen::showNotFound()
{
    m_messages.ShowMessage(
        QString::fromUtf8("Name wurde nicht im Adressbuch gefunden. Bitte überprüfen Sie Ihre Eingabe."), ui::mb::Exclamation,
        titles::Hinweis);
}

void frmSharedFolderOpen::cmdNameCheck_Click()
{
    // Any exception inside is reported under the name-check place code; CleanUpMAPI runs
    // afterwards whatever the outcome.
    trapErrors(m_messages, place::SharedFolderNameCheck, {}, [this] {
        const ResolvedName name = resolveSharedOwner(m_profile.mapiNamespace(), m_ui.txtName->text());
        if (name.resolved)
            takeResolvedName(name.displayName);
        else
            showNotFound();
    });
    CleanUpMAPI(m_messages, m_profile);
}

void frmSharedFolderOpen::cmdOK_Click()
{
    try {
        const mailstore::NameSpacePtr ns = m_profile.mapiNamespace();
        // The name is resolved again even if it was already checked, so a name typed without
        // pressing the check button still works.
        const ResolvedName name = resolveSharedOwner(ns, m_ui.txtName->text());
        if (!name.resolved) {
            showNotFound();
            return;
        }
        takeResolvedName(name.displayName);
        const int position = m_ui.cmbFolderTyp->currentIndex();
        const mailstore::FolderPtr folder = openSharedDefaultFolder(ns, name.displayName, position);
        m_shared.open(folder);
        // The frame may be null; the folder is then opened without being shown in a frame.
        if (m_frame)
            m_frame->showOpened(name.displayName, m_ui.cmbFolderTyp->itemText(position));
    } catch (const std::exception &) {
        m_messages.ShowMessage(
            QString::fromUtf8("Ordner konnte nicht geöffnet werden. Überprüfen Sie die Berechtigungen."), ui::mb::Exclamation,
            titles::Hinweis);
        return;
    }
    // The dialog closes only after the folder was opened and handed over.
    accept();
    CleanUpMAPI(m_messages, m_profile);
}

} // namespace kw
