/*
 * Main window: sets its captions, gives every tool-bar item, menu entry, button and hook a name,
 * and routes each click by that name. A name in m_fixed runs the window's own handler; any other
 * name runs the action registered through setAction, which accepts only names collected in
 * m_settable. connectControls fills m_settable in the constructor, so setAction works right after
 * construction. Form_Load then sets the captions, reserves room for the duplicate list and runs
 * the tvwFolderFill action if one is set. Every handler runs inside trapErrors, so a throw ends at
 * Messages instead of leaving the slot.
 */
#include "shell/frmHaupt.h"

#include "platform/core/PlatformError.h"
#include "platform/core/Text.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/OutBar.h"
#include "shell/AppServices.h"
#include "shell/BusyState.h"
#include "shell/ErrorTrap.h"
#include "shell/GlobalFunctions.h"
#include "shell/MainWindowLayout.h"
#include "shell/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace kw {
namespace {

// Tools keep their own error traps; this only catches what one let through,
// so that no exception leaves a click handler. The info text names the entry.
constexpr int kActionFailed = 1200;

// One tool-bar group key with the caption setCaptions gives it.
struct GroupCaption
{
    const char *group;
    const char *text;
};

// Tool-bar captions by group and item key; Hol and Nam show no text.
const GroupCaption kGroupCaptions[] = {{"AktGrp", "Allgemein"}, {"KonGrp", "Kontakte"}, {"ExtGrp", "Extras"}};
// Looked up by group and key together; setCaptions throws on the first pair the bar does not hold.
const struct { const char *group; const char *key; const char *text; } kItemCaptions[] = {
    {"AktGrp", "Dup", "Duplikate entfernen"},
    {"KonGrp", "Tel", "Telefonnummern vereinheitlichen"},
    {"AktGrp", "Suc", "Suchen und Ersetzen"},
    {"AktGrp", "For", "Nachrichtenklasse ändern"},
    {"AktGrp", "Att", "Anlagen in Ordner speichern"},
    {"ExtGrp", "Hil", "Hilfe"},
    {"ExtGrp", "Opt", "Optionen"},
};

// The one entry of the window's own that still runs a tool: after its question.
const QString kAttachmentUndo = QStringLiteral("mnuAttUndo");

// Chooses the setter by the control's runtime type, QMenu first and QLabel last. A null control or
// one of any other type throws, which inside Form_Load skips the remaining captions and the fill.
void setCaption(QObject *control, const QString &text)
{
    if (!control)
        throw PlatformError(errors::kObjectVariableNotSet, QStringLiteral("Steuerelement fehlt für ") + text);
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else
        throw PlatformError(errors::kTypeMismatch, QStringLiteral("Keine Beschriftung für ") + control->objectName());
}

} // namespace

const QStringList &frmHaupt::hookNames()
{
    // Names without a click of their own that tools may still set: the fill at load, the timer
    // tick and the shared-folder frame's click.
    static const QStringList names = {QStringLiteral("tvwFolderFill"), QStringLiteral("Timer1"),
                                      QStringLiteral("frmSharedFolder")};
    return names;
}

const QString &frmHaupt::instructionText()
{
    // Paragraphs are separated by kCrLf twice, that is by one empty line; the text is built once
    // on first use.
    static const QString text = QStringList{
        QStringLiteral("Aktivieren Sie zuerst die gewünschten Ordner, indem Sie ein Häkchen in das entsprechende Kästchen setzen."),
        QStringLiteral("Einen von den aktivierten Ordnern müssen Sie markieren. Diesem Ordner können Sie (über Extras/Optionen) besondere Eigenschaften zuweisen."),
        QStringLiteral("Wählen Sie anschließend die gewünschte Aktion aus."),
        QStringLiteral("Vor der ersten Nutzung der Funktionen, sollten Sie über Extras/Optionen-Assistent Ihre persönlichen Einstellungen vornehmen."),
        QStringLiteral("Weitere Informationen finden Sie auch in der Hilfe."),
    }.join(kCrLf + kCrLf);
    return text;
}

const QString &frmHaupt::rightsHolder()
{
    static const QString text = QStringLiteral("© Kontorwerk-Entwickler");
    return text;
}

frmHaupt::frmHaupt(Messages &messages, ui::HelpViewer &help, QWidget *parent)
    : QMainWindow(parent), m_messages(messages), m_help(help)
{
    // setupUi comes first because the layout and connectControls reach the controls through m_ui.
    m_ui.setupUi(this);
    resize(placement::defaultSize(placement::availableScreens()));
    // Parented to the window through its QObject base, so it is deleted with the window.
    m_layout = new MainWindowLayout(this, m_ui);
    m_fixed.insert(QStringLiteral("Hil"), [this] { m_help.showHelpFor(this); });
    m_fixed.insert(QStringLiteral("mnuHilfe"), [this] { m_help.showHelpFor(this); });
    m_fixed.insert(QStringLiteral("mnuInfo"), [this] { showInfo(); });
    m_fixed.insert(QStringLiteral("mnuBeenden"), [this] { close(); });
    // The attachment undo is fixed only to ask first; the action its Yes leads to stays settable.
    m_fixed.insert(kAttachmentUndo, [this] { askAttachmentUndo(); });
    connectControls();
}

void frmHaupt::connectControls()
{
    ui::OutBar *bar = m_ui.OutBar1;
    // Every item key of every group becomes settable; the click itself arrives through
    // OutBar1_ItemClick.
    for (int g = 0; g < bar->groupCount(); ++g) {
        for (int i = 0; i < bar->itemCount(g); ++i)
            m_settable.insert(bar->itemKey(g, i));
    }
    connect(bar, &ui::OutBar::ItemClick, this, &frmHaupt::OutBar1_ItemClick);

    for (QAction *action : m_ui.menuEntries()) {
        const QString name = action->objectName();
        m_settable.insert(name);
        // The lambda copies the name and looks the action up at click time, so an action set later
        // is still found.
        connect(action, &QAction::triggered, this, [this, name] { trigger(name); });
    }
    for (QPushButton *button : m_ui.buttons()) {
        const QString name = button->objectName();
        m_settable.insert(name);
        connect(button, &QPushButton::clicked, this, [this, name] { trigger(name); });
    }
    for (const QString &hook : hookNames())
        m_settable.insert(hook);
    connect(m_ui.Timer1, &QTimer::timeout, this, [this] { trigger(QStringLiteral("Timer1")); });
    connect(m_ui.frmSharedFolder, &QGroupBox::clicked, this, [this] { trigger(QStringLiteral("frmSharedFolder")); });

    // Runs after all names are collected, so no fixed name can be overridden through setAction;
    // kAttachmentUndo stays settable for the action its question leads to.
    for (auto it = m_fixed.cbegin(); it != m_fixed.cend(); ++it) {
        if (it.key() != kAttachmentUndo)
            m_settable.remove(it.key());
    }
}

void frmHaupt::Form_Load()
{
    trapErrors(m_messages, place::MainWindowLoad, QString(), [this] {
        setCaptions();
        // Runs after setCaptions because the reserved size comes from minimum size hints that
        // depend on the caption texts.
        m_layout->reserveListRoom();
        // Absent unless a tool registered it; value() then gives an empty function and the fill is
        // skipped.
        if (const auto fill = m_actions.value(QStringLiteral("tvwFolderFill")))
            fill();
    });
}

QList<frmHaupt::Caption> frmHaupt::captionTable() const
{
    const frmHauptUi &c = m_ui;
    // Converts the UTF-8 literal; the last two rows are built directly because their texts are
    // already QStrings.
    const auto row = [](QObject *control, const char *text) { return Caption{control, QString::fromUtf8(text)}; };
    return {
        row(c.mnuDatei, "&Datei"),
        row(c.mnuSharedOpen, "&Ordner eines anderen Benutzers öffnen..."),
        row(c.mnuBeenden, "&Beenden"),
        row(c.mnuAktion, "&Aktion"),
        row(c.mnuKontaktDupLoeschen, "&Duplikate entfernen"),
        row(c.mnuFindReplace, "&Ersetzen..."),
        row(c.mnuFormularWechsel, "&Nachrichtenklasse ändern..."),
        row(c.mnuHoliday, "&Schulferien einfügen..."),
        row(c.mnuAttSave, "&Anlagen speichern"),
        row(c.mnuTelNorm, "&Tel.-Nr. vereinheitlichen"),
        row(c.mnuNameCorrection, "&Namen korrigieren"),
        row(c.mnuUndo, "&Daten wiederherstellen..."),
        row(c.mnuAnlagen, "An&lagen"),
        row(c.mnuAttUndo, "&Anlagen wiederherstellen..."),
        row(c.mnuAttMove, "Anlagen &verschieben..."),
        row(c.mnuExtras, "&Extras"),
        row(c.mnuNameCheck, "&Namen testen..."),
        row(c.mnuTelTest, "&Telefonnummer testen..."),
        row(c.mnuQuickOption, "Optionen-&Assistent"),
        row(c.mnuOptionen, "&Optionen"),
        row(c.mnuHilfeRoot, "&?"),
        row(c.mnuHilfe, "&Hilfe"),
        row(c.mnuInfo, "&Info"),
        row(c.frmFolder, "Ordner"),
        row(c.cmdAktualisieren, "Ordnerstruktur neu einlesen"),
        row(c.cmdAlleRueck, "Alle deaktivieren"),
        row(c.cmdZweigMark, "Zweig aktivieren"),
        row(c.frmDups, "Gefundene Duplikate"),
        row(c.cmdDupDel, "Elemente entfernen"),
        row(c.cmdDupView, "Element anzeigen"),
        row(c.cmdDupsClose, "Liste schließen"),
        row(c.frmSharedFolder, "Ordner eines anderen Benutzers"),
        row(c.cmdCloseShared, "Schließen"),
        {c.lblStatus, BusyState::readyText()},
        {c.lblHilfe, instructionText()},
    };
}

void frmHaupt::setCaptions()
{
    ui::OutBar *bar = m_ui.OutBar1;
    // Items before groups; a key or group the bar lacks throws kObjectNotFound, which stops the
    // rest of the captions.
    for (const auto &c : kItemCaptions) {
        if (!bar->setItemCaption(QString::fromUtf8(c.group), QString::fromUtf8(c.key), QString::fromUtf8(c.text)))
            throw PlatformError(errors::kObjectNotFound, QStringLiteral("Kein Element ") + QString::fromUtf8(c.key));
    }
    for (const GroupCaption &c : kGroupCaptions) {
        if (!bar->setGroupCaption(QString::fromUtf8(c.group), QString::fromUtf8(c.text)))
            throw PlatformError(errors::kObjectNotFound, QStringLiteral("Keine Gruppe ") + QString::fromUtf8(c.group));
    }
    for (const auto &[control, text] : captionTable())
        setCaption(control, text);
    setWindowTitle(QStringLiteral("Kontorwerk"));
}

bool frmHaupt::setAction(const QString &name, std::function<void()> action)
{
    // An unknown or fixed name is refused with false and nothing is stored; a second call for the
    // same name replaces the earlier action.
    if (!m_settable.contains(name))
        return false;
    m_actions.insert(name, std::move(action));
    return true;
}

QStringList frmHaupt::actionNames() const
{
    // Returned sorted by name; the list includes mnuAttUndo and the hook names.
    QStringList names(m_settable.begin(), m_settable.end());
    names.sort();
    return names;
}

void frmHaupt::trigger(const QString &name)
{
    // A fixed handler wins over any registered action; for kAttachmentUndo this means the question
    // comes before the action.
    if (const auto fixed = m_fixed.value(name)) {
        trapErrors(m_messages, kActionFailed, name, fixed);
        return;
    }
    runAction(name);
}

void frmHaupt::runAction(const QString &name)
{
    // A name without a registered action does nothing.
    const auto action = m_actions.value(name);
    if (action)
        trapErrors(m_messages, kActionFailed, name, action);
}

void frmHaupt::OutBar1_ItemClick(int group, int index, int button)
{
    // Only a left click runs an item; other buttons and items without a key are ignored.
    if (button != ui::mouse::Left)
        return;
    const QString key = m_ui.OutBar1->itemKey(group, index);
    if (!key.isEmpty())
        trigger(key);
}

void frmHaupt::showInfo()
{
    trapErrors(m_messages, place::InfoBox, QString(), [this] {
        m_messages.ShowMessage(QStringLiteral("Version ") + versionText() + kCrLf + rightsHolder(),
                               ui::mb::Information, titles::Info);
    });
}

void frmHaupt::askAttachmentUndo()
{
    const int answer = m_messages.ShowMessage(
        QStringLiteral("Möchten Sie die verknüpften Anlagen wieder (zurück)importieren?"),
        ui::mb::YesNoQuestion, titles::Frage);
    // Any answer but Yes does nothing; Yes runs the registered action, if there is one.
    if (answer == ui::answer::Yes)
        runAction(kAttachmentUndo);
}

void frmHaupt::closeEvent(QCloseEvent *event)
{
    // No question: the program simply ends (its owner keeps the window's place).
    event->accept();
    // The event is always accepted before the signal, so a close is never refused.
    Q_EMIT programEnding();
}

} // namespace kw
