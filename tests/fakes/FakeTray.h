#pragma once

#include "platform/Tray.h"

#include <QMenu>
#include <QPointer>

namespace stayvex::test {

// A notification area that a test switches on or off, and on whose icon it
// double-clicks.
class FakeTray final : public Tray
{
public:
    bool isAvailable() const override { return available; }
    void showIcon(const QIcon& icon, const QString& tip, QMenu* menu,
                  std::function<void()> onDoubleClick) override
    {
        shown = true;
        ++timesShown;
        this->icon = icon;
        this->tip = tip;
        this->menu = menu;
        m_onDoubleClick = std::move(onDoubleClick);
    }
    void removeIcon() override
    {
        shown = false;
        menu = nullptr;
        m_onDoubleClick = {};
    }
    bool isIconShown() const override { return shown; }

    // What the desktop does on a double-click on the icon.
    void doubleClick()
    {
        if (shown && m_onDoubleClick)
            m_onDoubleClick();
    }

    bool available = true;
    bool shown = false;
    int timesShown = 0;
    QIcon icon;
    QString tip;
    QPointer<QMenu> menu;

private:
    std::function<void()> m_onDoubleClick;
};

} // namespace stayvex::test
