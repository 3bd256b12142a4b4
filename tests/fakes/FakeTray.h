#pragma once

#include "platform/Tray.h"

#include <QMenu>
#include <QPointer>

namespace stayvex::test {

// A notification area that a test switches on or off, and on whose icon it
// clicks.
class FakeTray final : public Tray
{
public:
    bool isAvailable() const override { return available; }
    void showIcon(const QIcon& icon, const QString& tip, QMenu* menu, std::function<void()> onClick) override
    {
        shown = true;
        ++timesShown;
        this->icon = icon;
        this->tip = tip;
        this->menu = menu;
        m_onClick = std::move(onClick);
    }
    void removeIcon() override
    {
        shown = false;
        menu = nullptr;
        m_onClick = {};
    }
    bool isIconShown() const override { return shown; }

    // What the desktop does on a click or double-click on the icon.
    void click()
    {
        if (shown && m_onClick)
            m_onClick();
    }

    bool available = true;
    bool shown = false;
    int timesShown = 0;
    QIcon icon;
    QString tip;
    QPointer<QMenu> menu;

private:
    std::function<void()> m_onClick;
};

} // namespace stayvex::test
