#include "replace/frmReplaceUi.h"

#include "platform/ui/BusyBar.h"
#include "platform/ui/HistoryTextBox.h"
#include "platform/ui/WidgetBuild.h"
#include "replace/FieldList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kw::replace {
namespace {

using ui::build::child;
using ui::build::named;

// A frame holding one control.
QGroupBox *frameAround(QWidget *parent, const char *name, QWidget *content)
{
    auto *frame = child<QGroupBox>(parent, name);
    auto *layout = new QVBoxLayout(frame);
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

// Qt bounds a window only by its layout's plain minimum, which leaves out how
// many lines the wrapped hint takes at a given width: on a small screen the
// dialog opened narrower than it prefers and the hint took the height of the
// text boxes. This keeps the dialog, whatever its width, at least as tall as
// its narrowest width needs, every box at least its own height, and the
// field list as wide as its captions. It looks again whenever the layout
// changes (captions, fonts).
class KeepBoxesWhole : public QObject
{
public:
    KeepBoxesWhole(QDialog *dialog, QListWidget *fields) : QObject(dialog), m_fields(fields) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::LayoutRequest)
            fit(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void fit(QWidget *dialog) const
    {
        QList<QWidget *> boxes;
        for (QLineEdit *box : dialog->findChildren<QLineEdit *>()) {
            if (!qobject_cast<QComboBox *>(box->parentWidget())) // a combo box's own editor
                boxes.append(box);
        }
        for (QComboBox *box : dialog->findChildren<QComboBox *>())
            boxes.append(box);
        for (QWidget *box : boxes)
            box->setMinimumHeight(box->minimumSizeHint().height());
        const int scrollBar = m_fields->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_fields);
        m_fields->setMinimumWidth(std::max(0, m_fields->sizeHintForColumn(0)) + 2 * m_fields->frameWidth() + scrollBar);

        const QLayout *layout = dialog->layout();
        const int width = layout->totalMinimumSize().width();
        const QSize least(width,
                          layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                      : layout->totalMinimumSize().height());
        if (dialog->minimumSize() != least)
            dialog->setMinimumSize(least);
    }

    QListWidget *m_fields;
};

} // namespace

void frmReplaceUi::setupUi(QDialog *dialog)
{
    named(dialog, "frmReplace");
    lstFields = child<FieldList>(dialog, "lstFields");
    lstFields->setSelectionMode(QAbstractItemView::MultiSelection);
    frFields = frameAround(dialog, "frFields", lstFields);
    txtFind = child<QLineEdit>(dialog, "txtFind");
    frFind = frameAround(dialog, "frFind", txtFind);
    txtReplace = child<QLineEdit>(dialog, "txtReplace");
    frReplace = frameAround(dialog, "frReplace", txtReplace);

    sevFrame1 = child<QGroupBox>(dialog, "sevFrame1");
    chkWord = child<QCheckBox>(sevFrame1, "chkWord");
    chkReplace = child<QCheckBox>(sevFrame1, "chkReplace");
    chkLeer = child<QCheckBox>(sevFrame1, "chkLeer");
    chkUserDef = child<QCheckBox>(sevFrame1, "chkUserDef");
    txtUserDef = child<ui::HistoryTextBox>(sevFrame1, "txtUserDef");
    auto *options = new QVBoxLayout(sevFrame1);
    for (QWidget *w : {static_cast<QWidget *>(chkWord), static_cast<QWidget *>(chkReplace),
                       static_cast<QWidget *>(chkLeer), static_cast<QWidget *>(chkUserDef),
                       static_cast<QWidget *>(txtUserDef)})
        options->addWidget(w);

    cmdReplace = child<QPushButton>(dialog, "cmdReplace");
    cmdUndo = child<QPushButton>(dialog, "cmdUndo");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUndo);
    buttons->addWidget(cmdReplace);

    lblDescription = child<QLabel>(dialog, "lblDescription");
    lblDescription->setWordWrap(true);
    frDescription = frameAround(dialog, "frDescription", lblDescription);
    sevWaitBar1 = child<ui::BusyBar>(dialog, "sevWaitBar1");

    auto *right = new QVBoxLayout;
    right->addWidget(frFind);
    right->addWidget(frReplace);
    right->addWidget(sevFrame1);
    right->addStretch();
    right->addLayout(buttons);
    auto *grid = new QGridLayout(dialog);
    grid->addWidget(frFields, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(frDescription, 1, 0, 1, 2);
    grid->addWidget(sevWaitBar1, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    dialog->installEventFilter(new KeepBoxesWhole(dialog, lstFields));
}

} // namespace kw::replace
