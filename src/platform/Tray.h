#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QMenu;

namespace stayvex {

// One icon of the program in the desktop's notification area (tray), with a
// tip, a menu on the right button and an action on a click of the icon.
class Tray
{
public:
    virtual ~Tray() = default;

    // True when the desktop has a notification area to show the icon in.
    virtual bool isAvailable() const = 0;
    // Shows the icon, replacing one shown before. The menu stays its caller's;
    // the caller removes the icon before it deletes the menu. onClick runs on
    // a double-click, and on the single click that is all some trays report.
    virtual void showIcon(const QIcon& icon, const QString& tip, QMenu* menu,
                          std::function<void()> onClick) = 0;
    virtual void removeIcon() = 0;
    virtual bool isIconShown() const = 0;
};

} // namespace stayvex
