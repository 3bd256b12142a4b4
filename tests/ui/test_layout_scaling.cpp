// Keeping a form's controls centred as it grows, and stretching a form
// designed for 1024 x 768 to the screen. Runs on a 1366 x 768 offscreen screen.

#include "core/LayoutMath.h"
#include "ui/FormLayouts.h"
#include "ui/ScreenScaling.h"
#include "ui/Twips.h"

#include "support/OffscreenScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>

using namespace stayvex;

namespace {

// A form with two top-level controls and a frame holding one; geometry in
// pixels (twips = 15 x pixels).
struct SampleForm
{
    explicit SampleForm(const QString& name, QSize size = {550, 455})
    {
        form = std::make_unique<QWidget>();
        form->setObjectName(name);
        form->resize(size);
        box = new QLineEdit(form.get());
        box->setObjectName("Text1");
        box->setGeometry(294, 126, 133, 24);
        frame = new QFrame(form.get());
        frame->setObjectName("Frame1");
        frame->setGeometry(1, 306, 550, 150);
        inner = new QLabel("Web-based Link:-", frame);
        inner->setObjectName("Label5");
        inner->setGeometry(191, 2, 120, 20);
    }

    std::unique_ptr<QWidget> form;
    QLineEdit* box;
    QFrame* frame;
    QLabel* inner;
};

int px(int twips)
{
    return twipsToPixels(twips);
}

void clearRegistry()
{
    while (!FormLayouts().isEmpty()) {
        QWidget named;
        named.setObjectName(FormLayouts().first().name);
        UnregisterFormLayout(&named);
    }
}

} // namespace

class TestLayoutScaling : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearRegistry(); }

    void centringShift_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("saved");
        QTest::addColumn<int>("shift");
        QTest::newRow("unchanged") << 6825.0 << 6825.0 << 0;
        QTest::newRow("smaller") << 5000.0 << 6825.0 << 0;
        QTest::newRow("grown by 8775: half to the even 4388") << 6825.0 + 8775 << 6825.0 << 4388;
        QTest::newRow("grown by 8785: half to the even 4392") << 6825.0 + 8785 << 6825.0 << 4392;
        QTest::newRow("grown by 2") << 8252.0 << 8250.0 << 1;
        QTest::newRow("grown by 1: half to the even 0") << 8251.0 << 8250.0 << 0;
        QTest::newRow("grown by 3: half to the even 2") << 8253.0 << 8250.0 << 2;
    }

    void centringShift()
    {
        QFETCH(double, current);
        QFETCH(double, saved);
        QFETCH(int, shift);
        QCOMPARE(stayvex::centringShift(current, saved), shift);
    }

    void registeringTwiceKeepsTheFirstSnapshot()
    {
        SampleForm s("frmLogin");
        RegisterFormLayout(s.form.get());
        QCOMPARE(FormLayouts().size(), 1);
        const FormLayout first = FormLayouts().first();
        QCOMPARE(first.name, QString("frmLogin"));
        QCOMPARE(first.width, 8250.0);
        QCOMPARE(first.height, 6825.0);
        QCOMPARE(first.positions.size(), 3); // the frame's label too

        s.form->resize(900, 700);
        s.box->move(10, 10);
        RegisterFormLayout(s.form.get());
        QCOMPARE(FormLayouts().size(), 1);
        QCOMPARE(FormLayouts().first().width, first.width);
        QCOMPARE(FormLayouts().first().positions.first().Left, first.positions.first().Left);
        QCOMPARE(FormLayouts().first().positions.first().Top, first.positions.first().Top);
    }

    void unregisteredFormIsLeftAlone()
    {
        SampleForm s("frmoffline");
        s.form->resize(1100, 900);
        CenterFormControls(s.form.get());
        QCOMPARE(s.box->pos(), QPoint(294, 126));
        QCOMPARE(s.frame->pos(), QPoint(1, 306));
    }

    // Growth in pixels: 585 px = 8775 twips, half of it 4388 twips.
    void centring_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("grown both ways") << QSize(550 + 585, 455 + 585) << 4388 << 4388;
        QTest::newRow("wider, lower") << QSize(550 + 585, 400) << 4388 << 0;
        QTest::newRow("narrower, taller") << QSize(500, 455 + 100) << 0 << 750;
        QTest::newRow("smaller") << QSize(400, 300) << 0 << 0;
    }

    void centring()
    {
        QFETCH(QSize, size);
        QFETCH(int, dx);
        QFETCH(int, dy);
        SampleForm s("frmLogin");
        RegisterFormLayout(s.form.get());
        s.form->resize(size);
        CenterFormControls(s.form.get());
        QCOMPARE(s.box->pos(), QPoint(px(294 * 15 + dx), px(126 * 15 + dy)));
        QCOMPARE(s.frame->pos(), QPoint(px(15 + dx), px(306 * 15 + dy)));
        // Inside its frame the label keeps its place; it moves with the frame.
        QCOMPARE(s.inner->pos(), QPoint(191, 2));

        // Back at the registered size every control is at its saved place.
        s.form->resize(550, 455);
        CenterFormControls(s.form.get());
        QCOMPARE(s.box->pos(), QPoint(294, 126));
        QCOMPARE(s.frame->pos(), QPoint(1, 306));
    }

    // A form loaded afresh under the same name finds the first snapshot.
    void reloadedFormUsesTheFirstSnapshot()
    {
        {
            SampleForm first("MainForm");
            RegisterFormLayout(first.form.get());
        }
        SampleForm again("MainForm");
        again.box->move(0, 0);
        RegisterFormLayout(again.form.get());
        CenterFormControls(again.form.get());
        QCOMPARE(again.box->pos(), QPoint(294, 126));
    }

    void unregisteringKeepsTheOthersInOrder()
    {
        SampleForm login("frmLogin");
        SampleForm menu("MainForm", {1024, 768});
        menu.box->move(100, 200);
        RegisterFormLayout(login.form.get());
        RegisterFormLayout(menu.form.get());
        UnregisterFormLayout(login.form.get());
        QCOMPARE(FormLayouts().size(), 1);
        const FormLayout& kept = FormLayouts().first();
        QCOMPARE(kept.name, QString("MainForm"));
        QCOMPARE(kept.width, 1024.0 * 15);
        QCOMPARE(kept.height, 768.0 * 15);
        QCOMPARE(kept.positions.first().control, QString("Text1"));
        QCOMPARE(int(kept.positions.first().Left), 1500);
        QCOMPARE(int(kept.positions.first().Top), 3000);
        UnregisterFormLayout(menu.form.get());
        QVERIFY(FormLayouts().isEmpty());

        SampleForm a("A"), b("B"), c("C");
        for (auto* f : {a.form.get(), b.form.get(), c.form.get()})
            RegisterFormLayout(f);
        UnregisterFormLayout(c.form.get());
        QCOMPARE(FormLayouts().size(), 2);
        QCOMPARE(FormLayouts().at(0).name, QString("A"));
        QCOMPARE(FormLayouts().at(1).name, QString("B"));
        RegisterFormLayout(c.form.get());
        UnregisterFormLayout(b.form.get());
        QCOMPARE(FormLayouts().size(), 2);
        QCOMPARE(FormLayouts().at(0).name, QString("A"));
        QCOMPARE(FormLayouts().at(1).name, QString("C"));

        // A form without a snapshot changes nothing.
        SampleForm stranger("frmoffline");
        UnregisterFormLayout(stranger.form.get());
        QCOMPARE(FormLayouts().size(), 2);
    }

    void screenRatios_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<float>("rx");
        QTest::addColumn<float>("ry");
        QTest::addColumn<float>("font");
        QTest::newRow("1366x768") << QSize(1366, 768) << 1.333984375f << 1.0f << 1.1669921875f;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.25f << 1.3333334f << 1.2916667f;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.875f << 1.40625f << 1.640625f;
        QTest::newRow("800x600") << QSize(800, 600) << 0.78125f << 0.78125f << 0.78125f;
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0f << 1.0f << 1.0f;
    }

    void screenRatios()
    {
        QFETCH(QSize, screen);
        QFETCH(float, rx);
        QFETCH(float, ry);
        QFETCH(float, font);
        const ScaleRatios r = stayvex::screenRatios(screen.width(), screen.height());
        QCOMPARE(r.horizontal, rx);
        QCOMPARE(r.vertical, ry);
        QCOMPARE(r.font, font);
    }

    void resizeRatios()
    {
        const ScaleRatios r = stayvex::resizeRatios(15000, 11520, 20000.0, 11520.0);
        QCOMPARE(r.horizontal, 1.3333334f);
        QCOMPARE(r.vertical, 1.0f);
        QCOMPARE(r.font, 1.1666667f);
        const ScaleRatios zero = stayvex::resizeRatios(0, 0, 20000.0, 11520.0);
        QCOMPARE(zero.horizontal, 1.0f);
    }

    // On the 1366 x 768 screen of this test: places and widths x1.333984375,
    // tops and heights x1, fonts x1.1669921875; a combo box keeps its height.
    void initResolutionOnAWideScreen()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
        QWidget form;
        form.setObjectName("frmInd");
        form.setGeometry(0, 0, 1024, 768);
        auto* label = new QLabel("Name", &form);
        label->setObjectName("Label1");
        label->setGeometry(60, 30, 120, 45);
        QFont f = label->font();
        f.setPointSizeF(10);
        label->setFont(f);
        auto* combo = new QComboBox(&form);
        combo->setObjectName("Combo1");
        combo->setGeometry(300, 90, 150, 22);
        auto* frame = new QFrame(&form);
        frame->setObjectName("F9");
        frame->setGeometry(512, 400, 300, 200);
        f.setPointSizeF(12);
        frame->setFont(f);
        auto* inherits = new QLabel("inherits its frame's font", frame);
        inherits->setObjectName("Label2");
        inherits->setGeometry(30, 15, 150, 30);

        InitResolution(&form);
        const ScalingState& s = scalingState();
        QCOMPARE(int(s.screenWidth), 1366);
        QCOMPARE(int(s.screenHeight), 768);
        QCOMPARE(s.ratioX, 1.333984375f);
        QCOMPARE(s.ratioY, 1.0f);
        QVERIFY(s.moveForm);
        QVERIFY(!s.resizeSeen);

        QCOMPARE(label->geometry(), QRect(80, 30, 160, 45)); // 60 x 1.334 = 80.04
        QCOMPARE(label->font().pointSizeF(), 10 * 1.1669921875);
        QCOMPARE(combo->geometry(), QRect(400, 90, 200, 22));
        QCOMPARE(frame->geometry(), QRect(683, 400, 400, 200));
        QCOMPARE(inherits->geometry(), QRect(40, 15, 200, 30));
        // Scaled once, from the size it had, although its frame grew first.
        QCOMPARE(inherits->font().pointSizeF(), 12 * 1.1669921875);
        // The form itself is stretched to the screen and its size stored.
        QCOMPARE(form.size(), QSize(1366, 768));
        QCOMPARE(s.lastWidth, 1366 * 15);
        QCOMPARE(s.lastHeight, 768 * 15);

        // The first resize notification scales nothing, even at a new size.
        form.resize(1000, 700);
        RescaleOnResize(&form);
        QVERIFY(scalingState().resizeSeen);
        QCOMPARE(label->geometry(), QRect(80, 30, 160, 45));

        // Later ones scale by the ratio to the size stored last; the form
        // itself is no longer moved.
        form.resize(1366, 768);
        RescaleOnResize(&form);
        QVERIFY(!scalingState().moveForm);
        QCOMPARE(label->geometry(), QRect(80, 30, 160, 45));
        QCOMPARE(label->font().pointSizeF(), 10 * 1.1669921875);
        QCOMPARE(form.size(), QSize(1366, 768));
    }

    // A form growing from 750 to 1000 pixels wide (x1.3333334), height kept.
    void rescaleOnResize()
    {
        QWidget form;
        form.setObjectName("frmrepo");
        form.setGeometry(0, 0, 768, 576); // becomes 1025 x 576 on this screen
        auto* label = new QLabel("Name", &form);
        label->setObjectName("Label1");
        QFont f = label->font();
        f.setPointSizeF(12);
        label->setFont(f);
        InitResolution(&form);
        RescaleOnResize(&form); // the notification that only marks itself seen

        form.resize(750, 576);
        label->setGeometry(150, 60, 300, 45);
        label->setFont(f);
        RescaleOnResize(&form); // stores 750 x 576 at ratio 750 / 1024.x
        label->setGeometry(150, 60, 300, 45);
        label->setFont(f);

        form.resize(1000, 576);
        RescaleOnResize(&form);
        QCOMPARE(label->geometry(), QRect(200, 60, 400, 45));
        QCOMPARE(label->font().pointSizeF(), 12 * double(1.1666667f));
        QCOMPARE(scalingState().lastWidth, 15000);
        QCOMPARE(scalingState().lastHeight, 576 * 15);

        // Unchanged size: everything x1.
        RescaleOnResize(&form);
        QCOMPARE(label->geometry(), QRect(200, 60, 400, 45));
    }

    // One state for all forms: the second InitResolution takes it over.
    void oneStateForAllForms()
    {
        QWidget report;
        report.setObjectName("frmrepo");
        report.setGeometry(0, 0, 1024, 768);
        QWidget guests;
        guests.setObjectName("frmInd");
        guests.setGeometry(0, 0, 1024, 768);
        auto* label = new QLabel("x", &report);
        label->setObjectName("Label1");
        label->setGeometry(150, 100, 150, 30);

        InitResolution(&report); // 1366 x 768 now, the label 200 wide
        InitResolution(&guests);
        guests.resize(683, 768);
        RescaleOnResize(&guests); // only marks the notification seen
        QCOMPARE(scalingState().lastWidth, 1366 * 15);

        // The report form divides its own size by the size the register stored.
        const QRect before = label->geometry();
        report.resize(683, 768);
        RescaleOnResize(&report);
        QCOMPARE(label->geometry(), QRect(before.x() / 2, before.y(), before.width() / 2, before.height()));
        QCOMPARE(scalingState().lastWidth, 683 * 15);
    }
};

int main(int argc, char** argv)
{
    // A 1366 x 768 screen, so that the wide-screen stretching can be seen.
    const test::OffscreenScreen screen("wide", 1366, 768);
    screen.use();
    QApplication app(argc, argv);
    TestLayoutScaling test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_layout_scaling.moc"
