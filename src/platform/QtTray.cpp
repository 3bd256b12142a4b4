#include "platform/QtTray.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace stayvex {

QtTray::QtTray() = default;

QtTray::~QtTray() = default;

bool QtTray::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::showIcon(const QIcon& icon, const QString& tip, QMenu* menu, std::function<void()> onClick)
{
    // Made on first use, so that a run that never goes to the tray makes none.
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) { activate(reason); });
    }
    m_onClick = std::move(onClick);
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip);
    m_icon->setContextMenu(menu);
    m_icon->show();
}

void QtTray::removeIcon()
{
    if (!m_icon)
        return;
    m_icon->hide();
    m_icon->setContextMenu(nullptr);
    m_onClick = {};
}

void QtTray::activate(QSystemTrayIcon::ActivationReason reason)
{
    if ((reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) || !m_onClick)
        return;
    // The action may remove the icon, and with it this copy's original.
    const std::function<void()> onClick = m_onClick;
    onClick();
}

bool QtTray::isIconShown() const
{
    return m_icon && m_icon->isVisible();
}

} // namespace stayvex
