// The opening of a form: what openForm sets before and after the controls.

#include "ui/FormOpening.h"
#include "ui/WidgetColours.h"

#include <QLabel>
#include <QtTest>

using namespace stayvex;

namespace {

// Places and sizes here are in twips, 15 to the pixel, so left and top of 150 become the
// QPoint(10, 10) expected of the label.
const ControlDef kTable[] = {
    {.name = "Label1", .kind = ControlKind::Label, .caption = "Hotel", .left = 150, .top = 150},
};

} // namespace

class TestFormOpening : public QObject
{
    Q_OBJECT

private slots:
    void opening()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("given"));
        const ControlSet controls = openForm(&form,
                                             {.title = QStringLiteral("Visitors Report"),
                                              .width = 1500,
                                              .height = 750,
                                              .back = ole::kNavy,
                                              .fore = ole::kWhite,
                                              .font = "Arial",
                                              .pointSize = 8},
                                             kTable);
        QCOMPARE(form.objectName(), QString("given")); // no name given: left as it was
        QCOMPARE(form.windowTitle(), QString("Visitors Report"));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(0, 0, 128));
        QCOMPARE(form.palette().color(QPalette::WindowText), QColor(Qt::white));
        // The palette entry alone does not make Qt paint a nested widget's background; this flag
        // does, so it is checked apart from the colour.
        QVERIFY(form.autoFillBackground());
        // The controls take the form's base font.
        auto* label = controls.get<QLabel>(QStringLiteral("Label1"));
        // A failed QVERIFY returns from the test function, so a missing label ends the case here
        // instead of being dereferenced below.
        QVERIFY(label);
        QCOMPARE(label->font().family(), QString("Arial"));
        QCOMPARE(label->font().pointSizeF(), 8.0);
        QCOMPARE(label->pos(), QPoint(10, 10));
    }

    void size_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("fixed") << true;
        QTest::newRow("opening size") << false;
    }

    void size()
    {
        QFETCH(bool, fixed);
        QWidget form;
        openForm(&form, {.name = QStringLiteral("frmrepo"), .width = 1500, .height = 750, .fixedSize = fixed},
                 kTable);
        QCOMPARE(form.objectName(), QString("frmrepo"));
        // 1500 / 15 = 100 and 750 / 15 = 50 pixels, whichever row runs: fixing the size must not
        // change it.
        QCOMPARE(form.size(), QSize(100, 50));
        // Qt keeps a fixed size as equal minimum and maximum sizes. Comparing that equality with
        // the flag covers both rows in one line: with "opening size" the two limits must differ,
        // so the form can still be resized.
        QCOMPARE(form.minimumSize() == form.maximumSize(), fixed);
        // Where no colour is given the platform's stays.
        QVERIFY(!form.autoFillBackground());
    }
};

QTEST_MAIN(TestFormOpening)
#include "test_form_opening.moc"
