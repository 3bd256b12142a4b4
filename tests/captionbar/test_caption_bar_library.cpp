// The caption bar as the program meets it: the library file found beside the
// program by its class name, the guest register on a 1024 x 768 screen with
// its bar made by the library (and without the library), the capture and the
// close button of a bar on a form, and its keys as a host receives them.

#include "core/SessionState.h"
#include "forms/register/TitelBar1Settings.h"
#include "forms/register/frmInd.h"
#include "support/LocalRegister.h"
#include "support/OffscreenScreen.h"
#include "support/TestEnvironment.h"
#include "ui/ControlLibraries.h"
#include "ui/FormControls.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>

using namespace stayvex;

namespace {

// Comes from the build as a macro, so the tests load the library just built, wherever the test
// program itself lies.
const QString kLibraryFolder = QStringLiteral(CONTROL_LIBRARY_DIR);

// A guest register opened through the navigator for the hotel HS01.
using Register = test::LocalRegister;

// The bar's class is not known to this program at compile time, so its method is called by name.
// The call is direct, as both sides live in one thread, and the image is filled on return; if
// there is no such method it stays null.
QImage faceOf(QObject* bar)
{
    QImage image;
    QMetaObject::invokeMethod(bar, "faceImage", Q_RETURN_ARG(QImage, image));
    return image;
}

// Goes by the name in the meta-object, since the class comes from a library loaded at run time and
// cannot be named in a cast here. Null gives false, which lets the callers pass a failed creation
// straight in.
bool isCaptionBar(const QWidget* w)
{
    return w && QByteArray(w->metaObject()->className()) == "stayvex::captionbar::TitelBar";
}

// Places the real cursor as well as sending the event, so that code asking QCursor::pos() and code
// reading the event see the same point. sendEvent() returns after the handler has run, so the
// effects can be checked at once.
void moveMouse(QWidget* w, QPoint at)
{
    QCursor::setPos(w->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

class TestCaptionBarLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init() { setControlLibraryFolder(kLibraryFolder); }
    // Runs after a failed test too, so the empty folder of registerWithoutTheLibrary() cannot
    // reach the next test.
    void cleanup() { setControlLibraryFolder({}); }

    void createdByClassName()
    {
        QWidget form;
        // Written in lower case on purpose: the other tests ask for "Bar.TitelBar", and both
        // spellings have to find the class.
        std::unique_ptr<QWidget> bar(createLibraryControl("bar.titelbar", titelBar1Settings(), &form));
        QVERIFY(isCaptionBar(bar.get()));
        QCOMPARE(bar->property("Style").toInt(), 6);
        QCOMPARE(bar->property("Caption").toString(), QString("QUELT - Indian Nationals"));
        // 16776960 is 0xFFFF00 with red in the lowest byte, that is RGB(0, 255, 255).
        QCOMPARE(bar->property("BackColor").toUInt(), 16776960u);
        // Not stored, so the defaults read for missing keys.
        QCOMPARE(bar->property("ShowMaximizedEnabled").toBool(), false);
        QCOMPARE(bar->property("Caption3DRight").toBool(), true);
        QCOMPARE(bar->property("CaptionPosY").toInt(), 2);
        // A class name the library does not know gives null, not a failure.
        QCOMPARE(createLibraryControl("Bar.Unknown", {}, &form), nullptr);

        // Assignments through the control's properties: clamped, refused, announced.
        QSignalSpy changed(bar.get(), SIGNAL(propertyChanged(QString)));
        // The assignment succeeds although the value is changed: 0 is raised to 1.
        QVERIFY(bar->setProperty("BackColorCover", 0.0f));
        QCOMPARE(bar->property("BackColorCover").toFloat(), 1.0f);
        // 40000 is past 32767, the top of the 16-bit style, so the old 6 stays.
        bar->setProperty("Style", 40000);
        QCOMPARE(bar->property("Style").toInt(), 6);
        bar->setProperty("CaptionColor", 255u);
        QCOMPARE(bar->property("ForeColor").toUInt(), 255u);
        // The clamped cover and the caption colour are announced, the refused style is not.
        // ForeColor changed along with CaptionColor but sends no signal of its own.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toString(), QString("CaptionColor"));
    }

    void registerShowsItsBar()
    {
        // Checks that the screen set up in main() took effect; the widths below depend on it.
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        Register r;
        QVERIFY(r.installed);
        frmInd* f = r.open();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QWidget* bar = f->control("TitelBar1");
        QVERIFY(isCaptionBar(bar));
        QCOMPARE(bar->pos(), QPoint(0, 0));
        // Its stored extent, wider than the form's design width, stretched with the form.
        QVERIFY(bar->width() >= 1022);
        QVERIFY(bar->width() > f->control("Frame1")->width() - 2);
        QCOMPARE(bar->height(), 28);
        // Made in table order: the version button lies above it.
        QWidget* frame = f->control("Frame1");
        // Qt paints siblings in the order of the children list, so a later index means lying on
        // top.
        QVERIFY(frame->children().indexOf(f->control("cv")) > frame->children().indexOf(bar));

        // Its face is that of a bar on its own with the same settings and size.
        QWidget form;
        std::unique_ptr<QWidget> alone(createLibraryControl("Bar.TitelBar", titelBar1Settings(), &form));
        // The face is drawn for a given size, so the lone bar needs the register bar's exact size
        // before the pictures can be compared pixel by pixel.
        alone->resize(bar->size());
        form.resize(bar->size());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage face = faceOf(bar);
        QCOMPARE(face.size(), bar->size());
        // Compares the drawn faces first, then below the widgets as they appear, child buttons
        // included.
        QCOMPARE(faceOf(alone.get()), face);
        QCOMPARE(alone->grab().toImage(), bar->grab().toImage());
        // No window button shows.
        for (QWidget* part : bar->findChildren<QWidget*>())
            QVERIFY(part->isHidden());
        // The bar's parts are its own, not controls of the form that it scales.
        QWidget* close = bar->findChild<QWidget*>("TBARX");
        // findChild() finds hidden children too, so the button is there even though it does not
        // show.
        QVERIFY(close);
        QVERIFY(formControls(f).contains(bar));
        QVERIFY(!formControls(f).contains(close));
    }

    void registerWithoutTheLibrary()
    {
        QTemporaryDir empty;
        // Has to come before the register is opened, because the form's controls are looked up in
        // this folder when they are made.
        setControlLibraryFolder(empty.path());
        Register r;
        QVERIFY(r.installed);
        frmInd* f = r.open();
        QVERIFY(f);
        QWidget* bar = f->control("TitelBar1");
        // A plain frame takes the bar's place, so that code asking the form for "TitelBar1" still
        // gets a widget.
        QVERIFY(qobject_cast<QFrame*>(bar));
        QVERIFY(!isCaptionBar(bar));
        QVERIFY(bar->isVisible());
        QVERIFY(f->control("cv")->isVisible());
        // The blank at the end belongs to the expected text.
        QCOMPARE(f->text("Label2(2)"), QString("HOTEL SAGAR "));
    }

    void trackingEnds_data()
    {
        QTest::addColumn<bool>("byHost"); // else the bar is hidden
        QTest::newRow("hidden") << false;
        QTest::newRow("initialised by a host") << true;
    }

    void trackingEnds()
    {
        QFETCH(bool, byHost);
        QWidget form;
        form.resize(300, 100);
        QWidget* bar = createLibraryControl("Bar.TitelBar", {}, &form);
        bar->setGeometry(0, 0, 300, 28);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        moveMouse(bar, QPoint(100, 10)); // clear of the buttons at the right end
        QCOMPARE(QWidget::mouseGrabber(), bar);
        if (byHost)
            QVERIFY(QMetaObject::invokeMethod(bar, "UserControl_Initialize"));
        else
            bar->hide();
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        bar->show();
        // Idle again: the next move on the face starts the tracking afresh.
        moveMouse(bar, QPoint(120, 10));
        QCOMPARE(QWidget::mouseGrabber(), bar);
        delete bar;
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void eventsFromTheFaceOnly()
    {
        // The register's bar: its buttons hidden where a new bar puts them (225 to 283).
        QWidget form;
        form.resize(400, 100);
        QWidget* bar = createLibraryControl("Bar.TitelBar", titelBar1Settings(), &form);
        bar->setGeometry(0, 0, 400, 28);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The spies use signature strings because the signals belong to a class known only at run
        // time. The arguments are button, shift, x and y.
        QSignalSpy moves(bar, SIGNAL(MouseMove(int, int, float, float)));
        QSignalSpy downs(bar, SIGNAL(MouseDown(int, int, float, float)));
        QSignalSpy ups(bar, SIGNAL(MouseUp(int, int, float, float)));
        QSignalSpy clicks(bar, SIGNAL(Click()));
        // x = 250 lies in the close button's 246 to 262 and y = 10 in its 6 to 22. Hidden or not,
        // the rectangle is no part of the face, so there is neither an event nor a capture.
        moveMouse(bar, QPoint(250, 10)); // where the hidden close button stands
        QCOMPARE(moves.count(), 0);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        moveMouse(bar, QPoint(100, 10));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.at(0).at(2).toFloat(), 100.0f);
        // One press and one release make one each of MouseDown, MouseUp and Click, and the release
        // gives up the capture that the move before it took.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(downs.at(0).at(0).toInt(), 1);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void leftMoveOnAMaximisedFormEndsTheTracking()
    {
        // The form is not dragged out of its maximised state, but the tracking
        // ends as for a drag and the host still hears of the move.
        QWidget form;
        QWidget* bar = createLibraryControl("Bar.TitelBar", {}, &form);
        bar->setGeometry(0, 0, 300, 28);
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A window can be exposed before its maximised state has arrived, so the state is waited
        // for; without it the move below would be a normal drag.
        QTRY_VERIFY(form.isMaximized());
        moveMouse(bar, QPoint(100, 10));
        QCOMPARE(QWidget::mouseGrabber(), bar); // tracking
        // Made after the first move, so the count of 1 below is the drag's alone.
        QSignalSpy moves(bar, SIGNAL(MouseMove(int, int, float, float)));
        const QPoint at(120, 10);
        // A move reports no button as its cause; the held left button stands in the second button
        // argument, and that is what makes it a drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &drag);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.at(0).at(0).toInt(), 1);
        QCOMPARE(moves.at(0).at(2).toFloat(), 120.0f);
        QVERIFY(form.isMaximized());
    }

    void hostsRunTheFaceHandlers_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("click") << QByteArray("UserControl_Click()") << QByteArray(SIGNAL(Click()))
                               << QVariantList{};
        QTest::newRow("double click")
            << QByteArray("UserControl_DblClick()") << QByteArray(SIGNAL(DblClick())) << QVariantList{};
        // F1's code as the host gives it, not Qt's "p".
        QTest::newRow("key down") << QByteArray("UserControl_KeyDown(int,int)")
                                  << QByteArray(SIGNAL(KeyDown(int, int))) << QVariantList{112, 1};
        QTest::newRow("key press") << QByteArray("UserControl_KeyPress(int)")
                                   << QByteArray(SIGNAL(KeyPress(int))) << QVariantList{97};
        QTest::newRow("key up") << QByteArray("UserControl_KeyUp(int,int)")
                                << QByteArray(SIGNAL(KeyUp(int, int))) << QVariantList{13, 2};
    }

    // Calls each handler by name, as a host would, and checks that it raises the matching event
    // once with its arguments unchanged.
    void hostsRunTheFaceHandlers()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, event);
        QFETCH(QVariantList, arguments);
        QWidget form;
        std::unique_ptr<QWidget> bar(createLibraryControl("Bar.TitelBar", {}, &form));
        QSignalSpy raised(bar.get(), event.constData());
        const int index = bar->metaObject()->indexOfMethod(method.constData());
        QVERIFY2(index >= 0, method.constData());
        const QMetaMethod handler = bar->metaObject()->method(index);
        // value() past the end of the list gives an invalid variant, which reads as 0, so rows
        // with fewer arguments are fine here.
        const int a = arguments.value(0).toInt();
        const int b = arguments.value(1).toInt();
        // invoke() returns false when too few arguments are passed, so the call has to match the
        // handler's count.
        if (arguments.size() == 2)
            QVERIFY(handler.invoke(bar.get(), Q_ARG(int, a), Q_ARG(int, b)));
        else if (arguments.size() == 1)
            QVERIFY(handler.invoke(bar.get(), Q_ARG(int, a)));
        else
            QVERIFY(handler.invoke(bar.get()));
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.at(0), arguments);
    }

    void keysAsTheDesktopCodesThem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("down"); // KeyDown's KeyCode and Shift
        QTest::addColumn<int>("typed");         // KeyPress's KeyAscii; -1 for none
        QTest::addColumn<int>("upShift");       // KeyUp's Shift, with the same KeyCode
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int keypad = Qt::KeypadModifier;
        const auto row = [](const char* name, int key, int modifiers, const QString& text, int code,
                            int state, int typed, int upShift) {
            QTest::newRow(name) << key << modifiers << text << QVariantList{code, state} << typed << upShift;
        };
        row("Enter", Qt::Key_Return, 0, "\r", 13, 0, 13, 0);
        row("keypad Enter", Qt::Key_Enter, keypad, "\r", 13, 0, 13, 0);
        row("Escape", Qt::Key_Escape, 0, "\x1b", 27, 0, 27, 0);
        row("Space", Qt::Key_Space, 0, " ", 32, 0, 32, 0);
        row("Backspace", Qt::Key_Backspace, 0, "\b", 8, 0, 8, 0);
        row("Tab", Qt::Key_Tab, 0, "\t", 9, 0, 9, 0);
        row("a", Qt::Key_A, 0, "a", 65, 0, 97, 0);
        row("Shift+z", Qt::Key_Z, shift, "Z", 90, 1, 90, 1);
        row("Ctrl+c", Qt::Key_C, ctrl, "\x03", 67, 2, 3, 2);
        row("Shift+Ctrl+Alt+x", Qt::Key_X, shift | ctrl | alt, "", 88, 7, -1, 7);
        row("0", Qt::Key_0, 0, "0", 48, 0, 48, 0);
        row("9", Qt::Key_9, 0, "9", 57, 0, 57, 0);
        row("Shift+1", Qt::Key_Exclam, shift, "!", 49, 1, 33, 1);
        row("minus", Qt::Key_Minus, 0, "-", 189, 0, 45, 0);
        row("semicolon", Qt::Key_Semicolon, 0, ";", 186, 0, 59, 0);
        row("keypad 7", Qt::Key_7, keypad, "7", 103, 0, 55, 0);
        row("keypad minus", Qt::Key_Minus, keypad, "-", 109, 0, 45, 0);
        row("keypad Home", Qt::Key_Home, keypad, "", 36, 0, -1, 0);
        row("F1", Qt::Key_F1, 0, "", 112, 0, -1, 0);
        row("Alt+F4", Qt::Key_F4, alt, "", 115, 4, -1, 4);
        row("F24", Qt::Key_F24, 0, "", 135, 0, -1, 0);
        row("Left", Qt::Key_Left, 0, "", 37, 0, -1, 0);
        row("Up", Qt::Key_Up, 0, "", 38, 0, -1, 0);
        row("Right", Qt::Key_Right, 0, "", 39, 0, -1, 0);
        row("Down", Qt::Key_Down, 0, "", 40, 0, -1, 0);
        row("Delete", Qt::Key_Delete, 0, "", 46, 0, -1, 0);
        // A modifier key reports itself held going down and released coming up.
        row("Shift", Qt::Key_Shift, shift, "", 16, 1, -1, 0);
        row("Ctrl", Qt::Key_Control, 0, "", 17, 2, -1, 0);
        // No code on the desktop's keyboard, but the character is typed.
        row("e acute", Qt::Key_Eacute, 0, "\u00e9", 0, 0, 0xe9, 0);
    }

    void keysAsTheDesktopCodesThem()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QVariantList, down);
        QFETCH(int, typed);
        QFETCH(int, upShift);
        QWidget form;
        std::unique_ptr<QWidget> bar(createLibraryControl("Bar.TitelBar", {}, &form));
        QSignalSpy downs(bar.get(), SIGNAL(KeyDown(int, int)));
        QSignalSpy presses(bar.get(), SIGNAL(KeyPress(int)));
        QSignalSpy ups(bar.get(), SIGNAL(KeyUp(int, int)));
        const auto held = Qt::KeyboardModifiers::fromInt(modifiers);
        QKeyEvent press(QEvent::KeyPress, key, held, text);
        QApplication::sendEvent(bar.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, held, text);
        QApplication::sendEvent(bar.get(), &release);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(downs.at(0), down);
        QCOMPARE(presses.count(), typed < 0 ? 0 : 1);
        if (typed >= 0)
            QCOMPARE(presses.at(0).at(0).toInt(), typed);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(ups.at(0), (QVariantList{down.at(0), upShift}));
    }

    void rightPressOnCloseClosesTheForm()
    {
        // The QPointer turns null when the form is deleted, which with WA_DeleteOnClose is the
        // sign that it was closed.
        QPointer<QWidget> form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(300, 100);
        QWidget* bar = createLibraryControl("Bar.TitelBar", {}, form);
        bar->setGeometry(0, 0, 300, 28);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QWidget* close = bar->findChild<QWidget*>("TBARX");
        QVERIFY(close && close->isVisible());
        // The middle of the 16 x 16 button. The press alone acts, with the right button as well,
        // and no release is needed.
        QTest::mousePress(close, Qt::RightButton, {}, QPoint(8, 8));
        // Deletion on close is deferred to the event loop, so it has to be waited for.
        QTRY_VERIFY(!form);
    }

    void closeButtonClosesTheForm()
    {
        QPointer<QWidget> form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(300, 100);
        QPointer<QWidget> bar = createLibraryControl("Bar.TitelBar", {}, form);
        bar->setGeometry(0, 0, 300, 28);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(QMetaObject::invokeMethod(bar, "TBARX_MouseDown"));
        QTRY_VERIFY(!form);
        // The bar is the form's child and goes with it, although the call came from the bar's own
        // handler.
        QVERIFY(!bar);
    }

    void screenshot()
    {
        const QByteArray folder = qgetenv("STAYVEX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set STAYVEX_SCREENSHOT_DIR to write the register's picture with its caption bar");
        Register r;
        QVERIFY(r.installed);
        frmInd* f = r.open();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTest::qWait(200);
        // The folder has to exist already: save() creates none, returns false and the test fails.
        QVERIFY(f->grab().save(QString::fromLocal8Bit(folder) + "/frmInd-caption-bar.png"));
    }
};

// Written out in place of QTEST_MAIN because the screen has to be chosen before the QApplication
// is constructed, which is when Qt sets up its platform and screens.
int main(int argc, char** argv)
{
    // The register's own screen: 1024 x 768.
    const test::OffscreenScreen screen("desk", 1024, 768);
    screen.use();
    QApplication app(argc, argv);
    TestCaptionBarLibrary test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_caption_bar_library.moc"
