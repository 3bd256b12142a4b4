// The Qt tray service on a desktop without a notification area (the offscreen
// platform): it says so, and showing and removing the icon stay harmless.

#include "platform/QtTray.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QtTest>

using namespace stayvex;

class TestQtTray : public QObject
{
    Q_OBJECT

private slots:
    void withoutANotificationArea()
    {
        QtTray tray;
        QVERIFY(!tray.isAvailable());
        QVERIFY(!tray.isIconShown());
        tray.removeIcon(); // before any icon

        auto menu = std::make_unique<QMenu>();
        menu->addAction("E&xpand Application");
        int doubleClicks = 0;
        tray.showIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon), "Lodgiva", menu.get(),
                      [&] { ++doubleClicks; });
        tray.removeIcon();
        QVERIFY(!tray.isIconShown());
        menu.reset(); // the menu may go once the icon is removed
        tray.removeIcon();
        QCOMPARE(doubleClicks, 0);
    }
};

QTEST_MAIN(TestQtTray)
#include "test_qt_tray.moc"
