#pragma once

#include "platform/Tray.h"

#include <QSystemTrayIcon>

#include <memory>

namespace stayvex {

class QtTray final : public Tray
{
public:
    QtTray();
    ~QtTray() override;

    bool isAvailable() const override;
    void showIcon(const QIcon& icon, const QString& tip, QMenu* menu, std::function<void()> onClick) override;
    void removeIcon() override;
    bool isIconShown() const override;

    // What the desktop reports of a click on the shown icon. Trays that speak
    // the StatusNotifierItem protocol report a single click (Trigger) and
    // never a double one; the right button's menu is the tray's own.
    void activate(QSystemTrayIcon::ActivationReason reason);

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::function<void()> m_onClick;
};

} // namespace stayvex
