// The register's tray icon: Minimize hides the register behind an icon in the
// desktop's notification area; a click on the icon, or the first item
// of its menu, brings it back as it was; the menu's Exit ends the program.
// Hiding keeps the window state, so a maximised register still receives the
// check-in answer. A desktop without a notification area gets the register
// minimised instead, so that it can always be brought back.

#include "forms/register/frmInd.h"

#include "data/Databases.h"
#include "platform/Services.h"
#include "platform/Tray.h"
#include "ui/Navigator.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>

namespace stayvex {

namespace {

const QString kTip = QStringLiteral("Lodgiva");
const QString kMinimizeCaption = QStringLiteral("Minimize App to System Tray");
const QString kExpandCaption = QStringLiteral("E&xpand Application");

} // namespace

void frmInd::connectTrayHandlers()
{
    QMenu* menu = mnuOP();
    auto* ctrl = menu->findChild<QAction*>(QStringLiteral("mnuCTRL"));
    ctrl->setText(kMinimizeCaption);
    menu->setDefaultAction(ctrl);
    connect(ctrl, &QAction::triggered, this, [this] { mnuCTRL_Click(); });
    connect(menu->findChild<QAction*>(QStringLiteral("mnuExit")), &QAction::triggered, this,
            [this] { mnuExit_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H5"), this, [this] { lvButtons_H5_Click(); });
    m_controls.onClick(QStringLiteral("told"), this, [this] { told_Click(); });
}

QMenu* frmInd::mnuOP() const
{
    return findChild<QMenu*>(QStringLiteral("mnuOP"));
}

void frmInd::NoSysIcon(qint16 maxIcon)
{
    auto* ctrl = mnuOP()->findChild<QAction*>(QStringLiteral("mnuCTRL"));
    if (maxIcon != 0) {
        show(); // the window state, maximised as a rule, is as it was
        raise();
        activateWindow();
        RemoveProgramFromTray();
        ctrl->setText(kMinimizeCaption);
        return;
    }
    if (!m_services.tray->isAvailable()) {
        showMinimized(); // keeps the maximised state for the restore
        return;
    }
    hide();
    ShowProgramInTray();
    ctrl->setText(kExpandCaption);
}

void frmInd::ShowProgramInTray()
{
    registerModule().InTray = true;
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    m_services.tray->showIcon(icon, kTip, mnuOP(), [this] { NoSysIcon(-1); });
}

void frmInd::RemoveProgramFromTray()
{
    registerModule().InTray = false;
    m_services.tray->removeIcon();
}

void frmInd::lvButtons_H5_Click()
{
    NoSysIcon(0);
}

void frmInd::mnuCTRL_Click()
{
    NoSysIcon(registerModule().InTray ? -1 : 0);
}

void frmInd::mnuExit_Click()
{
    // Ends like every other exit: the databases are closed and the program
    // leaves through its event loop.
    RemoveProgramFromTray();
    data::CloseDatabases();
    m_navigator.endProgram();
}

} // namespace stayvex
