// The table-driven building of a form's controls.

#include "support/TestEnvironment.h"
#include "ui/ControlTable.h"
#include "ui/GradientButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

const ControlDef kTable[] = {
    {.name = "Frame1", .kind = ControlKind::Panel, .left = 15, .top = 4590, .width = 8250, .height = 2250},
    {.name = "Label1", .kind = ControlKind::Label, .caption = "Your Name", .left = 3000, .top = 1950},
    {.name = "Text1",
     .kind = ControlKind::TextBox,
     .left = 4410,
     .top = 1890,
     .width = 1995,
     .height = 360,
     .labelledBy = "Label1",
     .style = {.align = Qt::AlignCenter}},
    {.name = "txtPassword",
     .kind = ControlKind::PasswordBox,
     .left = 4410,
     .top = 2670,
     .width = 1995,
     .height = 360},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .caption = "Login",
     .left = 6465,
     .top = 2220,
     .width = 1560,
     .height = 465,
     .style = {.fore = 0x0000FFFF, .back = 0x00800000}},
    {.name = "Label5",
     .kind = ControlKind::Label,
     .caption = "Developed && Maintained",
     .left = 30,
     .top = 30,
     .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "listview1",
     .kind = ControlKind::ListView,
     .caption = "ID|Hotel Code|Owner ",
     .left = 0,
     .top = 0,
     .width = 1500,
     .height = 1500,
     .style = {.disabled = true, .tip = "Double Click to Select"}},
    {.name = "wb1", .kind = ControlKind::BrowserPane, .left = 0, .top = 0, .width = 1500, .height = 1500},
};

} // namespace

class TestControlTable : public QObject
{
    Q_OBJECT

private slots:
    void buildsEveryControlByName()
    {
        test::TestEnvironment env;
        QWidget form;
        const ControlSet set = buildControls(&form, kTable, env.services().makePagePane);
        QCOMPARE(set.all().size(), qsizetype(std::size(kTable)));

        auto* text1 = form.findChild<QLineEdit*>("Text1");
        QVERIFY(text1);
        // 4410 x 1890 twips at 15 per pixel.
        QCOMPARE(text1->geometry(), QRect(294, 126, 133, 24));
        QCOMPARE(text1->accessibleName(), QString("Your Name"));
        QCOMPARE(text1->alignment(), Qt::AlignCenter);

        QCOMPARE(form.findChild<QLineEdit*>("txtPassword")->echoMode(), QLineEdit::Password);

        auto* ok = form.findChild<GradientButton*>("cmdOK");
        QVERIFY(ok);
        QCOMPARE(ok->accessibleName(), QString("Login"));
        QCOMPARE(ok->foreColor(), QColor(Qt::yellow)); // &H0000FFFF: red and green
        QCOMPARE(ok->backColor(), QColor(0, 0, 128));  // &H00800000: navy

        auto* label5 = form.findChild<QLabel*>("Label5");
        QCOMPARE(label5->parentWidget(), set.widget("Frame1"));
        QCOMPARE(label5->text(), QString("Developed & Maintained"));
        QVERIFY(label5->isHidden());

        auto* list = set.get<QTreeWidget>("listview1");
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headerItem()->text(2), QString("Owner "));
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->accessibleName(), QString("Double Click to Select"));

        QCOMPARE(env.panes.size(), 1);
        QCOMPARE(env.panes.first()->objectName(), QString("wb1"));
    }

    void clicksReachHandlers()
    {
        QWidget form;
        const ControlSet set = buildControls(&form, kTable);
        int clicks = 0;
        set.onClick("cmdOK", &form, [&] { ++clicks; });
        set.get<QAbstractButton>("cmdOK")->click();
        QCOMPARE(clicks, 1);

        int labelClicks = 0;
        set.onClick("Label1", &form, [&] { ++labelClicks; });
        form.show();
        QTest::mouseClick(set.widget("Label1"), Qt::LeftButton);
        QCOMPARE(labelClicks, 1);
    }
};

QTEST_MAIN(TestControlTable)
#include "test_control_table.moc"
