// The gradient background control on a form: when it renders, how large, and
// when it stays out of the way.

#include "ui/Dravin.h"

#include <QtTest>

using namespace stayvex;

namespace {

const QVariantMap kMenuColours{{"colourtop", 4194304}, {"colourbottom", 16761024}};

void paintNow(QWidget& form)
{
    form.repaint();
    QCoreApplication::processEvents();
}

} // namespace

class TestGradientBackground : public QObject
{
    Q_OBJECT

private slots:
    void firstPaintRendersAtClientSize()
    {
        QWidget form;
        form.resize(400, 300);
        Dravin dravin(&form);
        dravin.load(kMenuColours); // keys in lower case, as the menu saves them
        QVERIFY(dravin.isActive());
        QCOMPARE(dravin.colourTop(), quint32(4194304));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        paintNow(form);
        QCOMPARE(dravin.backgroundSize(), (GradientSize{400, 300}));
        QCOMPARE(dravin.renderCount(), 1);
        // Visible row 0 is step 1 of 301: nearly the dark top colour.
        const QImage& picture = dravin.picture();
        QCOMPARE(picture.pixelColor(0, 0), QColor(0, 0, 64));
        QCOMPARE(picture.pixelColor(399, 299), QColor(191, 191, 254));
        // The form shows the picture as its background.
        const QImage shown = form.grab().toImage();
        QCOMPARE(shown.pixelColor(10, 150), picture.pixelColor(10, 150));
    }

    void sizingUsesTheWideMarginThenSettles()
    {
        QWidget form;
        form.resize(400, 300);
        Dravin dravin(&form);
        dravin.load(kMenuColours);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        paintNow(form);

        // Entering a drag changes the margin only.
        dravin.beginSizeMove();
        QCOMPARE(dravin.margin(), kMarginWhileSizing);
        QCOMPARE(dravin.renderCount(), 1);

        form.resize(420, 300); // outgrows the picture: rendered 15 % larger
        paintNow(form);
        QCOMPARE(dravin.backgroundSize(), (GradientSize{483, 345}));
        form.resize(440, 310); // within the margin: no new picture
        paintNow(form);
        QCOMPARE(dravin.renderCount(), 2);

        // At the end the picture is kept only if the client is at least 96 %
        // of it; 440 is below 96 % of 483, so it is made again 2 % larger.
        dravin.endSizeMove();
        QCOMPARE(dravin.margin(), kMarginAfterSizing);
        QCOMPARE(dravin.renderCount(), 3);
        QCOMPARE(dravin.backgroundSize(), (GradientSize{449, 316}));
    }

    void aBurstOfResizesEndsByItself()
    {
        QWidget form;
        form.resize(400, 300);
        Dravin dravin(&form);
        dravin.load(kMenuColours);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        paintNow(form);
        form.resize(300, 200);
        QCOMPARE(dravin.margin(), kMarginWhileSizing);
        QTRY_COMPARE(dravin.margin(), kMarginAfterSizing);
        QCOMPARE(dravin.backgroundSize(), (GradientSize{306, 204}));
    }

    void newColourWaitsForTheNextRendering()
    {
        QWidget form;
        form.resize(200, 100);
        Dravin dravin(&form);
        dravin.load(kMenuColours);
        QSignalSpy changed(&dravin, &Dravin::propertyChanged);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        paintNow(form);
        const QImage before = dravin.picture();

        dravin.setColourTop(4194304); // the same value: nothing at all
        QCOMPARE(changed.size(), 0);
        dravin.setColourTop(0x0000FF);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QString("ColourTop"));
        paintNow(form);
        QCOMPARE(dravin.picture(), before);
    }

    void missingSavedColourIsBlack()
    {
        QWidget form;
        Dravin dravin(&form);
        dravin.load({{"ColourBottom", 16761024}});
        QCOMPARE(dravin.colourTop(), quint32(0));
        QCOMPARE(dravin.colourBottom(), quint32(16761024));
    }

    void twoOnOneFormNeitherPaints()
    {
        QWidget form;
        form.resize(200, 100);
        Dravin first(&form);
        Dravin second(&form);
        first.load(kMenuColours);
        second.load(kMenuColours);
        QVERIFY(!first.isActive());
        QVERIFY(!second.isActive());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        paintNow(form);
        QCOMPARE(first.renderCount() + second.renderCount(), 0);
        QCOMPARE(first.colourTop(), quint32(0)); // an inactive one reads nothing
    }

    void withoutAFormItDoesNothing()
    {
        Dravin orphan(nullptr);
        orphan.load(kMenuColours);
        QVERIFY(!orphan.isActive());
        orphan.refreshIfNeeded();
        QCOMPARE(orphan.renderCount(), 0);
    }
};

QTEST_MAIN(TestGradientBackground)
#include "test_gradient_background.moc"
