/*
 * Builds the form-name dialog and checks the name before letting it close. setupUi lays out the
 * description and the history text box across three grid columns, with help at bottom left and OK
 * at bottom right. The constructor wires both buttons and then calls Form_Load, which sets the
 * texts and attaches the history file. cmdOK_Click keeps the dialog open for a name that
 * formNameRefusal rejects. Otherwise it records the name and accepts, after which the caller reads
 * className().
 */
#include "itemtools/frmMClassChange.h"

#include "itemtools/MClassChangeFunctions.h"
#include "shell/GlobalFunctions.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/HistoryTextBox.h"
#include "platform/ui/WidgetBuild.h"
#include "shell/AppPaths.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kw::itemtools {

void frmMClassChangeUi::setupUi(QDialog *dialog)
{
    using ui::build::child;
    ui::build::named(dialog, "frmMClassChange");
    auto *layout = new QGridLayout(dialog);
    lblDes = child<QLabel>(dialog, "lblDes");
    lblDes->setWordWrap(true);
    txtClassName = child<ui::HistoryTextBox>(dialog, "txtClassName");
    cmdOK = child<QPushButton>(dialog, "cmdOK");
    cmdHelp = child<QPushButton>(dialog, "cmdHelp");
    cmdHelp->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogHelpButton));
    layout->addWidget(lblDes, 0, 0, 1, 3);
    layout->addWidget(txtClassName, 1, 0, 1, 3);
    layout->addWidget(cmdHelp, 2, 0);
    // Only the middle column stretches, so cmdOK is pushed to the right edge, away from cmdHelp in
    // column 0.
    layout->setColumnStretch(1, 1);
    layout->addWidget(cmdOK, 2, 2);
}

frmMClassChange::frmMClassChange(Messages &messages, const QString &programFolder, ui::HelpViewer &help,
                                 QWidget *parent)
    : QDialog(parent), m_messages(messages), m_help(help), m_programFolder(programFolder)
{
    m_ui.setupUi(this);
    connect(m_ui.cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    m_ui.cmdOK->setDefault(true);
    Form_Load();
}

void frmMClassChange::Form_Load()
{
    m_ui.lblDes->setText(QString::fromUtf8(
        "Geben Sie den neuen Formularnamen ein: \n"
        "Hinweis: Geben Sie ein Leerzeichen ein um die Standard-Klasse zuzuweisen.\n"
        "\n"
        "Bitte nur den kurzen Formularnamen angeben. IPM.... wird automatisch vom Programm hinzugefügt."));
    setWindowTitle(QStringLiteral("Eingabe!"));
    m_ui.cmdOK->setText(QStringLiteral("OK"));
    // AppPaths::historyFile derives the file of earlier names from the program folder given to the
    // constructor.
    m_ui.txtClassName->setHistoryFile(AppPaths::historyFile(m_programFolder, QStringLiteral("MessageClass.dat")));
    m_ui.txtClassName->setListTitle(QStringLiteral("Namen"));
}

void frmMClassChange::cmdOK_Click()
{
    if (const QString refusal = formNameRefusal(className()); !refusal.isEmpty()) {
        m_messages.ShowMessage(refusal, ui::mb::Exclamation, titles::Hinweis);
        m_ui.txtClassName->setFocus();
        return;
    }
    // Only a name that passed the check enters the history, so a refused name is never offered
    // again.
    m_ui.txtClassName->addCurrentToHistory();
    accept();
}

void frmMClassChange::cmdHelp_Click()
{
    m_help.showHelpFor(this);
}

QString frmMClassChange::className() const
{
    // The text is returned untrimmed. MessageClassValue trims it later, so " " ends up as the
    // standard class.
    return m_ui.txtClassName->text();
}

} // namespace kw::itemtools
