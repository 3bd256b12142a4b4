// The Qt tray service on a desktop without a notification area (the offscreen
// platform): it says so, and showing and removing the icon stay harmless; and
// which clicks on the icon bring the program back.

#include "platform/QtTray.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QtTest>

using namespace stayvex;

namespace {

QIcon anIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

} // namespace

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
        tray.showIcon(anIcon(), "Lodgiva", menu.get(), [&] { ++doubleClicks; });
        tray.removeIcon();
        QVERIFY(!tray.isIconShown());
        menu.reset(); // the menu may go once the icon is removed
        tray.removeIcon();
        QCOMPARE(doubleClicks, 0);
    }

    void clicksThatRestore_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<bool>("restores");
        QTest::newRow("double-click") << QSystemTrayIcon::DoubleClick << true;
        QTest::newRow("single click (StatusNotifierItem trays)") << QSystemTrayIcon::Trigger << true;
        QTest::newRow("right button") << QSystemTrayIcon::Context << false;
        QTest::newRow("middle button") << QSystemTrayIcon::MiddleClick << false;
        QTest::newRow("unknown") << QSystemTrayIcon::Unknown << false;
    }

    void clicksThatRestore()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(bool, restores);
        QtTray tray;
        QMenu menu;
        int clicks = 0;
        // The action removes the icon, as the register's restore does.
        tray.showIcon(anIcon(), "Lodgiva", &menu, [&] {
            ++clicks;
            tray.removeIcon();
        });
        tray.activate(reason);
        QCOMPARE(clicks, restores ? 1 : 0);
        tray.activate(reason); // once removed, the icon does nothing
        QCOMPARE(clicks, restores ? 1 : 0);
    }
};

QTEST_MAIN(TestQtTray)
#include "test_qt_tray.moc"
