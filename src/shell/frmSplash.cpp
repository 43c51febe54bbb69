/*
 * A frameless splash window of fixed size showing the program name in large bold type, a version
 * line and a busy bar. The constructor lays it out; Form_Load() fills in the version and starts
 * the bar.
 */
#include "shell/frmSplash.h"

#include "platform/ui/BusyBar.h"
#include "platform/ui/WidgetBuild.h"
#include "shell/AppServices.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kw {

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    ui::build::named(this, "frmSplash");
    setWindowTitle(QStringLiteral("Kontorwerk"));

    auto *title = ui::build::label(this, "lblTitle", "Kontorwerk");
    QFont big = title->font();
    // 2.4 times the default size: a 9-point font becomes about 21.6 points.
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    lblVersion = ui::build::child<QLabel>(this, "lblVersion");
    lblVersion->setAlignment(Qt::AlignCenter);

    busyBar = ui::build::child<ui::BusyBar>(this, "busyBar");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 30, 36, 24);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(lblVersion);
    layout->addWidget(busyBar);

    // In a style sheet, "kw--frmSplash" selects the type kw::frmSplash. WA_StyledBackground makes
    // a plain QWidget actually paint that background.
    setStyleSheet(QStringLiteral("kw--frmSplash { background: #f4f7fb; border: 1px solid #8aa0bd; }"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(380, 190);
}

void frmSplash::Form_Load()
{
    lblVersion->setText(QStringLiteral("Version ") + versionText());
    busyBar->start();
}

} // namespace kw
