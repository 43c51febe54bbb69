/*
 * Builds the widget tree of the options dialog and hands its controls out as lists. setupUi
 * creates five scrolling pages in TabMain. The duplicate-search page is assembled here from
 * setupCriteria, setupPriorities and setupRemoval, while the other four pages come from their own
 * setup calls. The criteria tabs share one index, 0 to 5, across tabNames, frmTab, criteria and
 * the loops, so a tab added to one must be added to all. criteria, controls and phraseLists only
 * read the member pointers, so they return the built widgets only once setupUi has run.
 */
#include "options/frmOptionsUi.h"

#include "platform/ui/HistoryTextBox.h"
#include "platform/ui/WidgetBuild.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kw::options {

using namespace ui::build;

namespace {

// Lays the boxes out in three columns, row by row.
void addInColumns(QGridLayout *grid, const QList<QWidget *> &boxes)
{
    // Index i goes to row i / 3 and column i % 3: with the ten Kontakte boxes, box 4 lands at row
    // 1, column 1, and box 9 stands alone at row 3, column 0.
    for (int i = 0; i < boxes.size(); ++i)
        grid->addWidget(boxes[i], i / 3, i % 3);
}

// Makes one criteria tab: a page named by its index, with the index also stored as its "Tag"
// property, and an empty grid that setupCriteria fills later. tag must lie in 0..5, the range of
// tabNames.
QWidget *criteriaPage(QTabWidget *strip, int tag)
{
    auto *page = indexed(new QWidget(strip), "frmTab", tag);
    page->setProperty("Tag", QString::number(tag));
    new QGridLayout(page);
    strip->addTab(page, DupCriteriaControls::tabNames().at(tag));
    return page;
}

} // namespace

// Built once on first call; the order is the tab order, so index 0 is Kontakte and 5 is Journal,
// matching criteria() and frmTab.
const QStringList &DupCriteriaControls::tabNames()
{
    static const QStringList names = {QStringLiteral("Kontakte"), QStringLiteral("Kalender"),
                                      QStringLiteral("Email"),    QStringLiteral("Notizen"),
                                      QStringLiteral("Aufgaben"), QStringLiteral("Journal")};
    return names;
}

// Returns the check boxes of one tab in the order they are laid out; a tab outside 0..5 yields an
// empty list. For tab 0, chkKontakteFieldName must stay last, since setupCriteria drops the last
// box to give it a row of its own.
QList<QCheckBox *> DupCriteriaControls::criteria(int tab) const
{
    switch (tab) {
    case 0:
        return {chkKontakteLastName, chkKontakteFirstName, chkKontakteCompanyName, chkKontakteFileAs,
                chkKontakteBusinessAddress, chkKontakteHomeAddress, chkKontakteEmail1Address,
                chkKontakteBusinessTelephoneNumber, chkKontakteHomeTelephoneNumber, chkKontakteMobileTelephoneNumber,
                chkKontakteFieldName};
    case 1:
        return {chkTermineStart, chkTermineEnd, chkTermineSubject, chkTermineAllDayEvent, chkTermineBusyStatus,
                chkTermineBody};
    case 2:
        return {chkEmailSubject, chkEmailBody, chkEmailSenderName, chkEmailTo, chkEmailAttachments,
                chkEmailReceivedTime, chkEmailSentOn};
    case 3:
        return {chkNotizenBody, chkNotizenColor};
    case 4:
        return {chkAufgabenSubject, chkAufgabenStartDate, chkAufgabenBody, chkAufgabenOwner};
    case 5:
        return {chkJournalStart, chkJournalSubject, chkJournalBody, chkJournalDuration};
    default:
        return {};
    }
}

// Creates the six tabs first, since every check box is parented to its tab page. It then creates
// the boxes, and only at the end places them in the grids, because criteria() returns the members,
// which must already be set. Returns the tab widget for the caller to lay out.
QWidget *DupCriteriaControls::setupCriteria(QWidget *parent)
{
    TabStrip1 = named(new QTabWidget(parent), "TabStrip1");
    for (int tag = 0; tag < 6; ++tag)
        frmTab[tag] = criteriaPage(TabStrip1, tag);

    QWidget *p = frmTab[0];
    chkKontakteLastName = check(p, "chkKontakteLastName", "Nachname");
    chkKontakteFirstName = check(p, "chkKontakteFirstName", "Vorname");
    chkKontakteCompanyName = check(p, "chkKontakteCompanyName", "Firmenname");
    chkKontakteFileAs = check(p, "chkKontakteFileAs", "SpeichernUnter");
    chkKontakteBusinessAddress = check(p, "chkKontakteBusinessAddress", "Adresse geschäftlich");
    chkKontakteHomeAddress = check(p, "chkKontakteHomeAddress", "Adresse privat");
    chkKontakteEmail1Address = check(p, "chkKontakteEmail1Address", "Email");
    chkKontakteBusinessTelephoneNumber = check(p, "chkKontakteBusinessTelephoneNumber", "Telefon geschäftlich");
    chkKontakteHomeTelephoneNumber = check(p, "chkKontakteHomeTelephoneNumber", "Telefon privat");
    chkKontakteMobileTelephoneNumber = check(p, "chkKontakteMobileTelephoneNumber", "Telefon mobil");
    chkKontakteFieldName = check(p, "chkKontakteFieldName", "benutzerdefiniertes Feld");
    // The user field name box belongs to the Kontakte page but is not in criteria(), so it is
    // placed by hand below.
    txtKontakteFieldNameStr = named(new ui::HistoryTextBox(p), "txtKontakteFieldNameStr");

    p = frmTab[1];
    chkTermineStart = check(p, "chkTermineStart", "Start");
    chkTermineEnd = check(p, "chkTermineEnd", "Ende");
    chkTermineSubject = check(p, "chkTermineSubject", "Betreff");
    chkTermineAllDayEvent = check(p, "chkTermineAllDayEvent", "Ganztägig");
    chkTermineBusyStatus = check(p, "chkTermineBusyStatus", "Belegt Status");
    chkTermineBody = check(p, "chkTermineBody", "Beschreibung");

    p = frmTab[2];
    chkEmailSubject = check(p, "chkEmailSubject", "Betreff");
    chkEmailBody = check(p, "chkEmailBody", "Text");
    chkEmailSenderName = check(p, "chkEmailSenderName", "Absender");
    chkEmailTo = check(p, "chkEmailTo", "Empfänger");
    chkEmailAttachments = check(p, "chkEmailAttachments", "Anlagenanzahl");
    chkEmailReceivedTime = check(p, "chkEmailReceivedTime", "Empfangszeit");
    chkEmailSentOn = check(p, "chkEmailSentOn", "Sendezeit");

    p = frmTab[3];
    chkNotizenBody = check(p, "chkNotizenBody", "Text");
    chkNotizenColor = check(p, "chkNotizenColor", "Farbe");

    p = frmTab[4];
    chkAufgabenSubject = check(p, "chkAufgabenSubject", "Betreff");
    chkAufgabenStartDate = check(p, "chkAufgabenStartDate", "Beginn");
    chkAufgabenBody = check(p, "chkAufgabenBody", "Beschreibung");
    chkAufgabenOwner = check(p, "chkAufgabenOwner", "Zuständig");

    p = frmTab[5];
    chkJournalStart = check(p, "chkJournalStart", "Start");
    chkJournalSubject = check(p, "chkJournalSubject", "Betreff");
    chkJournalBody = check(p, "chkJournalBody", "Beschreibung");
    chkJournalDuration = check(p, "chkJournalDuration", "Dauer");

    for (int tab = 0; tab < 6; ++tab) {
        // The cast holds because criteriaPage gave every page a QGridLayout.
        auto *grid = static_cast<QGridLayout *>(frmTab[tab]->layout());
        const QList<QCheckBox *> tabCriteria = criteria(tab);
        // QGridLayout takes QWidget pointers, so the check box list is copied into a widget list.
        QList<QWidget *> boxes(tabCriteria.begin(), tabCriteria.end());
        if (tab == 0)
            boxes.removeLast(); // the user field gets a row of its own, with its name
        addInColumns(grid, boxes);
        // An empty stretched row under the last filled one pushes the boxes to the top of the
        // page.
        grid->setRowStretch(grid->rowCount(), 1);
    }
    // The user field row goes below every row the grid counts so far: its check box in column 0
    // and the name box spanning columns 1 and 2.
    auto *kontakte = static_cast<QGridLayout *>(frmTab[0]->layout());
    const int row = kontakte->rowCount();
    kontakte->addWidget(chkKontakteFieldName, row, 0);
    kontakte->addWidget(txtKontakteFieldNameStr, row, 1, 1, 2);
    return TabStrip1;
}

// Builds the group that decides which duplicate is kept: three criteria, each paired with the
// slider in the same grid row (sldPrio[0] with chkMasterFolder, [1] with chkTerminSerie, [2] with
// the age choice).
QGroupBox *DupKeepControls::setupPriorities(QWidget *parent)
{
    frmDupPrio = captioned<QGroupBox>(parent, "frmDupPrio", "Elemente bevorzugt beibehalten");
    QWidget *p = frmDupPrio;
    lblLogicDup = label(p, "lblLogicDup", "Wählen Sie, welches Element bei der Duplikatsuche nicht markiert werden soll?");
    lblLogicDup->setWordWrap(true);
    lblPrio = label(p, "lblPrio", "Priorität");
    chkMasterFolder = check(p, "chkMasterFolder", "aus markiertem Ordner");
    chkTerminSerie = check(p, "chkTerminSerie", "Serienelemente");
    chkOldDel = option(p, "chkOldDel", "ältestes Element");
    chkOldDelDis = option(p, "chkOldDelDis", "jüngstes Element");
    // The group makes oldest and youngest exclusive; being parented to the group box, it is
    // destroyed with it.
    grpOldDel = new QButtonGroup(p);
    grpOldDel->addButton(chkOldDel);
    grpOldDel->addButton(chkOldDelDis);
    for (int i = 0; i < 3; ++i) {
        auto *slider = indexed(new QSlider(Qt::Horizontal, p), "sldPrio", i);
        // Range 0..2 gives one position per slider, so each of the three criteria can take a
        // distinct rank.
        slider->setRange(0, 2);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTracking(false); // one change per move, so the swap rule sees where it ended
        slider->setFixedWidth(120);
        sldPrio[i] = slider;
    }
    auto *age = new QHBoxLayout;
    age->addWidget(chkOldDel);
    age->addWidget(chkOldDelDis);
    age->addStretch();
    auto *grid = new QGridLayout(frmDupPrio);
    grid->addWidget(lblLogicDup, 0, 0, 1, 2);
    grid->addWidget(lblPrio, 1, 1, Qt::AlignHCenter);
    grid->addWidget(chkMasterFolder, 2, 0);
    grid->addWidget(sldPrio[0], 2, 1);
    grid->addWidget(chkTerminSerie, 3, 0);
    grid->addWidget(sldPrio[1], 3, 1);
    grid->addLayout(age, 4, 0);
    grid->addWidget(sldPrio[2], 4, 1);
    // Column 0 takes the spare width, so the fixed-width sliders stay in a narrow column on the
    // right, under the Priorität label.
    grid->setColumnStretch(0, 1);
    return frmDupPrio;
}

// Builds the choice of what happens to duplicates: three exclusive options, with the field name
// box placed under the last one, whose caption refers to it.
QGroupBox *DupKeepControls::setupRemoval(QWidget *parent)
{
    fmDupOpt = captioned<QGroupBox>(parent, "fmDupOpt", "Duplikate...");
    QWidget *p = fmDupOpt;
    chkDupDel = option(p, "chkDupDel", "löschen");
    chkMoveToFolder = option(p, "chkMoveToFolder", "in Unterordner verschieben");
    chkDupEntryIDSave = option(p, "chkDupEntryIDSave",
                               "nicht entfernen, sondern die Outlook ID des bevorzugten Elementes in diesem "
                               "benutzerdef. Feld eintragen:");
    txtFieldNameEntryID = named(new ui::HistoryTextBox(p), "txtFieldNameEntryID");
    // Exclusivity comes from grpDupOpt, not from the shared parent; the loop adds each option to
    // the group and to the layout in the same order.
    grpDupOpt = new QButtonGroup(p);
    auto *box = new QVBoxLayout(fmDupOpt);
    for (QRadioButton *choice : {chkDupDel, chkMoveToFolder, chkDupEntryIDSave}) {
        grpDupOpt->addButton(choice);
        box->addWidget(choice);
    }
    box->addWidget(txtFieldNameEntryID);
    return fmDupOpt;
}

// Page order in TabMain is fixed by captions and frMain: 0 duplicate search, 1 telephone numbers,
// 2 attachments, 3 names, 4 general. controls() lists its widgets in the same order.
void frmOptionsUi::setupUi(QDialog *dialog)
{
    named(dialog, "frmOptions");
    dialog->setWindowTitle(QStringLiteral("Optionen"));
    TabMain = named(new QTabWidget(dialog), "TabMain");
    const char *captions[5] = {"Duplikatsuche", "Telefonnummern formatieren", "Anlagen speichern",
                               "Namen korrigieren", "Allgemein"};
    for (int i = 0; i < 5; ++i) {
        // Each page scrolls, so the dialog fits a small screen.
        auto *scroll = new QScrollArea(TabMain);
        // Resizable, so the page takes the full width of the scroll area, and scroll bars appear
        // only when the page needs more room than there is.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        frMain[i] = indexed(new QWidget(scroll), "frMain", i);
        scroll->setWidget(frMain[i]);
        TabMain->addTab(scroll, QString::fromUtf8(captions[i]));
    }

    // The duplicate page stacks, from the top: the description, the criteria tabs, the in-folder
    // check box, the keep-priority group and the removal group. A stretch comes last to keep them
    // at the top.
    auto *dup = new QVBoxLayout(frMain[0]);
    lblDupDescription = label(frMain[0], "lblDupDescription",
                              "Welche Eigenschaften sollen bei der Duplikatsuche verwendet werden?");
    dup->addWidget(lblDupDescription);
    dup->addWidget(setupCriteria(frMain[0]));
    chkFolderInside = check(frMain[0], "chkFolderInside", "nur innerhalb des Ordners nach Duplikaten suchen");
    dup->addWidget(chkFolderInside);
    dup->addWidget(setupPriorities(frMain[0]));
    dup->addWidget(setupRemoval(frMain[0]));
    dup->addStretch();

    (new QVBoxLayout(frMain[1]))->addWidget(setupTelephone(frMain[1]));
    (new QVBoxLayout(frMain[2]))->addWidget(setupAttachments(frMain[2]));
    (new QVBoxLayout(frMain[3]))->addWidget(setupNames(frMain[3]));
    (new QVBoxLayout(frMain[4]))->addWidget(setupGeneral(frMain[4]));

    cmdOK = captioned<QPushButton>(dialog, "cmdOK", "OK");
    cmdCancel = captioned<QPushButton>(dialog, "cmdCancel", "Abbrechen");
    // The help button shows only the style's help icon; the tooltip carries its name.
    cmdHelp = named(new QPushButton(dialog), "cmdHelp");
    cmdHelp->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdHelp->setToolTip(QStringLiteral("Hilfe"));
    // Help sits alone on the left, and the stretch pushes OK and Cancel to the right.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *main = new QVBoxLayout(dialog);
    main->addWidget(TabMain);
    main->addLayout(buttons);
    // Only the starting size; the scroll areas let the dialog shrink below it.
    dialog->resize(760, 560);
}

// Collects the input widgets page by page, leaving out buttons and labels. chkKontakteFieldName
// comes in through criteria(0) and is not listed again, and filterControls() is appended as a
// whole list.
QList<QWidget *> frmOptionsUi::controls() const
{
    QList<QWidget *> list;
    for (int tab = 0; tab < 6; ++tab) {
        for (QCheckBox *box : criteria(tab))
            list.append(box);
    }
    list << txtKontakteFieldNameStr << chkFolderInside << chkMasterFolder << chkTerminSerie << chkOldDel
         << chkOldDelDis << chkDupDel << chkMoveToFolder << chkDupEntryIDSave << txtFieldNameEntryID;
    list << txtDurchwahlTrenn << cmbCountrySelect << txtCountryCode << txtIDDP << txtNDDP << chkIgnoreCountryCode
         << chkPlus << chkSchweizKonv << chkHideFax << filterControls();
    list << txtAttPath << cmbAttSize;
    list << cmbFileAsLayoutEx << cmbSubjectLayout << optSaveAs << optBetreff << chkBusinessNameCheck
         << chkSubjectNameCorrect;
    list << cmbIdleTime << txtFolderStructureSkip;
    return list;
}

// Builds a fresh list on each call, pairing six boxes with a .dat file name and a caption. Two
// entries share "Namen" and two share "Layout", while the file names all differ.
QList<frmOptionsUi::PhraseList> frmOptionsUi::phraseLists() const
{
    return {
        {txtFieldNameEntryID, QStringLiteral("NameEntryID.dat"), QStringLiteral("Namen")},
        {txtKontakteFieldNameStr, QStringLiteral("ContactUserField.dat"), QStringLiteral("Namen")},
        {cmbCountryFilterText, QStringLiteral("CountryFilter.dat"), QString::fromUtf8("Länder")},
        {txtFolderStructureSkip, QStringLiteral("FolderStructureSkip.dat"), QStringLiteral("Ordner")},
        {cmbFileAsLayoutEx, QStringLiteral("FileAsLayoutEx.dat"), QStringLiteral("Layout")},
        {cmbSubjectLayout, QStringLiteral("SubjectLayoutEx.dat"), QStringLiteral("Layout")},
    };
}

} // namespace kw::options
