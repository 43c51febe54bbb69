/*
 * Builds a small dialog with a word-wrapped question label, two check boxes and a right-aligned
 * button, and reports the user's choice through the callback passed to the constructor. setupUi
 * must run first, because the constructor sets every text through the widget pointers it fills.
 * Clicking the button calls the callback once for each ticked box and then closes the dialog.
 */
#include "contacts/undo/frmUndo.h"

#include "platform/ui/WidgetBuild.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw::contacts::undo {

void frmUndoUi::setupUi(QDialog *dialog)
{
    using ui::build::child;
    ui::build::named(dialog, "frmUndo");
    auto *layout = new QVBoxLayout(dialog);
    sevLabel1 = child<QLabel>(dialog, "sevLabel1");
    sevLabel1->setWordWrap(true);
    chkName = child<QCheckBox>(dialog, "chkName");
    chkTel = child<QCheckBox>(dialog, "chkTel");
    cmdUndo = child<QPushButton>(dialog, "cmdUndo");
    layout->addWidget(sevLabel1);
    layout->addWidget(chkName);
    layout->addWidget(chkTel);
    // The button alone is aligned right; the label and check boxes take the full width of the
    // layout.
    layout->addWidget(cmdUndo, 0, Qt::AlignRight);
}

frmUndo::frmUndo(std::function<void(const QString &kind)> undo, QWidget *parent)
    : QDialog(parent), m_undo(std::move(undo))
{
    m_ui.setupUi(this);
    setWindowTitle(QStringLiteral("Daten wiederherstellen"));
    m_ui.sevLabel1->setText(
        QString::fromUtf8("Welche Änderungen möchten Sie an den ausgewählen Kontakten wiederherstellen?"));
    m_ui.chkName->setText(QStringLiteral("Namen wiederherstellen"));
    m_ui.chkTel->setText(QStringLiteral("Telefonnummern wiederherstellen"));
    m_ui.cmdUndo->setText(QStringLiteral("Wiederherstellen"));
    connect(m_ui.cmdUndo, &QPushButton::clicked, this, [this] { cmdUndo_Click(); });
}

// With both boxes ticked the callback runs twice, names first. With none ticked it never runs, yet
// the dialog still closes as accepted.
void frmUndo::cmdUndo_Click()
{
    // Each kind is a run of its own with its own message.
    if (m_ui.chkName->isChecked())
        m_undo(QStringLiteral("Names"));
    if (m_ui.chkTel->isChecked())
        m_undo(QStringLiteral("Telephone"));
    accept();
}

} // namespace kw::contacts::undo
