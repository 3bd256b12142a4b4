#pragma once

#include "platform/Tray.h"

#include <memory>

class QSystemTrayIcon;

namespace stayvex {

class QtTray final : public Tray
{
public:
    QtTray();
    ~QtTray() override;

    bool isAvailable() const override;
    void showIcon(const QIcon& icon, const QString& tip, QMenu* menu,
                  std::function<void()> onDoubleClick) override;
    void removeIcon() override;
    bool isIconShown() const override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::function<void()> m_onDoubleClick;
};

} // namespace stayvex
