// The table-driven building of a form's controls.

#include "support/SpokenNames.h"
#include "support/TestEnvironment.h"
#include "ui/ControlTable.h"
#include "ui/GradientButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

// Lengths are in twips, 15 to a pixel, and colours are 0x00BBGGRR. Captions are read by kind: "&&"
// in a label shows one ampersand, and bars divide the headings of a list view. A control with a
// parent is placed inside that panel.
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

// Labels that the program fills and changes, and the controls they name.
const ControlDef kNamedTable[] = {
    {.name = "Lht", .kind = ControlKind::Label, .caption = "Hotel Name", .width = 1500, .height = 300},
    {.name = "Label2(2)", .kind = ControlKind::Label, .width = 1500, .height = 300},
    {.name = "lblUser", .kind = ControlKind::Label, .caption = "&User Name:", .top = 400},
    {.name = "txtUser",
     .kind = ControlKind::TextBox,
     .left = 1600,
     .top = 400,
     .width = 900,
     .height = 300,
     .labelledBy = "lblUser"},
    {.name = "Label7", .kind = ControlKind::Label, .caption = "Type of ID Card", .top = 800},
    {.name = "C1",
     .kind = ControlKind::DropDownList,
     .left = 1600,
     .top = 800,
     .width = 900,
     .height = 300,
     .labelledBy = "Label7"},
    {.name = "Label5", .kind = ControlKind::Label, .caption = "User List", .top = 1200},
    {.name = "List1",
     .kind = ControlKind::ListBox,
     .left = 1600,
     .top = 1200,
     .width = 900,
     .height = 900,
     .labelledBy = "Label5"},
    {.name = "Label8", .kind = ControlKind::Label, .caption = "Check-In Date", .top = 2000},
    {.name = "Frame2",
     .kind = ControlKind::Frame,
     .caption = "Check In",
     .top = 2200,
     .width = 3000,
     .height = 1000},
    {.name = "D2",
     .kind = ControlKind::DatePicker,
     .left = 100,
     .top = 300,
     .width = 900,
     .height = 300,
     .parent = "Frame2",
     .labelledBy = "Label8"},
    {.name = "cv", .kind = ControlKind::Button, .caption = "Ver. ", .top = 3300, .width = 900, .height = 300},
    {.name = "Image1", .kind = ControlKind::Image, .top = 3700, .width = 900, .height = 300},
};

} // namespace

// Each test builds its own form from one of the constant tables, so no widget or counter passes
// from one test to the next.
class TestControlTable : public QObject
{
    Q_OBJECT

private slots:
    // Takes controls of different kinds from one built form and compares the properties that came
    // from their rows.
    void buildsEveryControlByName()
    {
        // Declared before the form, so it is destroyed after it and the pane factory's target
        // outlives the widgets.
        test::TestEnvironment env;
        QWidget form;
        // The factory turns the browser row into a fake pane that env.panes records.
        const ControlSet set = buildControls(&form, kTable, env.services().makePagePane);
        // A row that was skipped, or lost because its name was taken, shows up as a wrong count.
        QCOMPARE(set.all().size(), qsizetype(std::size(kTable)));

        // Qt's own lookup is used here instead of the set, which shows that the widget itself
        // carries the name.
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        QVERIFY(text1);
        // 4410 x 1890 twips at 15 per pixel.
        QCOMPARE(text1->geometry(), QRect(294, 126, 133, 24));
        // The box has no caption; this text comes from the label that its row names.
        QCOMPARE(test::spokenName(text1), QString("Your Name"));
        QCOMPARE(text1->alignment(), Qt::AlignCenter);

        QCOMPARE(form.findChild<QLineEdit*>("txtPassword")->echoMode(), QLineEdit::Password);

        auto* ok = form.findChild<GradientButton*>("cmdOK");
        QVERIFY(ok);
        QCOMPARE(test::spokenName(ok), QString("Login"));
        QCOMPARE(ok->foreColor(), QColor(Qt::yellow)); // &H0000FFFF: red and green
        QCOMPARE(ok->backColor(), QColor(0, 0, 128));  // &H00800000: navy

        auto* label5 = form.findChild<QLabel*>("Label5");
        QCOMPARE(label5->parentWidget(), set.widget("Frame1"));
        QCOMPARE(label5->text(), QString("Developed & Maintained"));
        QCOMPARE(test::spokenName(label5), QString("Developed & Maintained"));
        // isHidden() asks about the label's own flag. The form is never shown in this test, so
        // isVisible() would be false for a label that was not hidden too.
        QVERIFY(label5->isHidden());

        auto* list = set.get<QTreeWidget>("listview1");
        // Two bars in the caption make three columns, and the blank after "Owner" is kept.
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headerItem()->text(2), QString("Owner "));
        QVERIFY(!list->isEnabled());
        // With no label to name it, the list is announced by its tip, not by its column headings.
        QCOMPARE(test::spokenName(list), QString("Double Click to Select"));

        QCOMPARE(env.panes.size(), 1);
        QCOMPARE(env.panes.first()->objectName(), QString("wb1"));
    }

    // A screen reader hears a label by what it shows, however the program
    // set it, and a box by its label's text, without the access-key mark.
    void namesFollowTheShownTexts()
    {
        // No factory is passed, because this table has no browser pane.
        QWidget form;
        const ControlSet set = buildControls(&form, kNamedTable);
        QWidget* banner = set.widget("Lht");
        QCOMPARE(test::spokenName(banner), QString("Hotel Name"));
        // The same widget is asked again after the change, so a name fixed when the form was built
        // would fail.
        set.setText("Lht", "HOTEL SAGAR");
        QCOMPARE(test::spokenName(banner), QString("HOTEL SAGAR"));
        set.get<QLabel>("Label2(2)")->setText("SEA VIEW LODGE"); // set directly
        QCOMPARE(test::spokenName(set.widget("Label2(2)")), QString("SEA VIEW LODGE"));

        // The caption "&User Name:" loses its mark but keeps the colon.
        QCOMPARE(test::spokenName(set.widget("txtUser")), QString("User Name:"));
        // Only the label changes here; the box must pick up its new text.
        set.setText("lblUser", "Company Name");
        QCOMPARE(test::spokenName(set.widget("txtUser")), QString("Company Name"));

        // A list keeps its label's name whatever entry it shows.
        auto* types = set.get<QComboBox>("C1");
        // The shown entry belongs in the value, not in the name, so an entry other than the first
        // is chosen to tell them apart.
        types->addItems({"AADHAR CARD", "CORPORATE"});
        types->setCurrentIndex(1);
        QCOMPARE(test::spokenName(types), QString("Type of ID Card"));
        QCOMPARE(test::spokenValue(types), QString("CORPORATE"));
        // Naming the list by its label must not change how it is presented otherwise: it is still
        // a combo box with one child.
        QCOMPARE(QAccessible::queryAccessibleInterface(types)->role(), QAccessible::ComboBox);
        QCOMPARE(QAccessible::queryAccessibleInterface(types)->childCount(), 1);

        QCOMPARE(test::spokenName(set.widget("List1")), QString("User List"));
        // A label outside the box's own panel still names it.
        QCOMPARE(test::spokenName(set.widget("D2")), QString("Check-In Date"));
        // A frame and a button have no separate label and are named by their own captions, the
        // button's also after a change.
        QCOMPARE(test::spokenName(set.widget("Frame2")), QString("Check In"));
        set.setText("cv", "Ver. 4.7.1");
        QCOMPARE(test::spokenName(set.widget("cv")), QString("Ver. 4.7.1"));
        // An image row without caption, label or tip falls back to the control's name.
        QCOMPARE(test::spokenName(set.widget("Image1")), QString("Image1"));
    }

    // Covers both ways a click arrives: a button's own signal, and mouse events on a label, which
    // has no click signal in Qt.
    void clicksReachHandlers()
    {
        QWidget form;
        // The table holds a browser row but no factory is given, so building must also work
        // without one.
        const ControlSet set = buildControls(&form, kTable);
        int clicks = 0;
        set.onClick("cmdOK", &form, [&] { ++clicks; });
        // click() emits the signal without a visible window, so the form need not be shown yet.
        // The count of exactly 1 would also catch a handler connected twice.
        set.get<QAbstractButton>("cmdOK")->click();
        QCOMPARE(clicks, 1);

        int labelClicks = 0;
        set.onClick("Label1", &form, [&] { ++labelClicks; });
        // The label is driven by a simulated press and release at its centre, so the form is made
        // visible first.
        form.show();
        QTest::mouseClick(set.widget("Label1"), Qt::LeftButton);
        QCOMPARE(labelClicks, 1);
    }
};

// Creates the application object that widgets need and runs the private slots as tests. The moc
// output is included below because the class is declared in this source file.
QTEST_MAIN(TestControlTable)
#include "test_control_table.moc"
