// The gradient background's arithmetic: row colours, cache size and the
// redraw thresholds.

#include "core/GradientRows.h"

#include <QtTest>

using namespace stayvex;

namespace {

// The main menu's colours: dark blue at the top, light blue at the bottom.
constexpr quint32 kMenuTop = 0x400000;
constexpr quint32 kMenuBottom = 0xFFC0C0;

// Packs red into the high byte, as the finished row colours have it. The menu constants have blue
// there instead: 0x400000 is blue 64 and has to come out as rgb(0, 0, 64).
quint32 rgb(int r, int g, int b)
{
    return static_cast<quint32>(r * 65536 + g * 256 + b);
}

} // namespace

class TestGradientRows : public QObject
{
    Q_OBJECT

private slots:
    void channelTruncatesTowardZero_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        // A falling channel stays nearer the top colour.
        QTest::newRow("falling row 1") << 252 << 203 << 1 << 100 << 252;
        // The change is truncated, not the sum: -49 * 3 / 100 is -1.47, cut to -1, which gives
        // 251. Row 1 cuts -0.49 to 0 and stays at 252, where rounding down would give 251.
        QTest::newRow("falling row 3") << 252 << 203 << 3 << 100 << 251;
        QTest::newRow("rising row 699") << 0 << 192 << 699 << 701 << 191;
        QTest::newRow("last row") << 252 << 203 << 100 << 100 << 203;
    }
    void channelTruncatesTowardZero()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, row);
        QFETCH(int, steps);
        QFETCH(int, expected);
        QCOMPARE(gradientChannel(top, bottom, row, steps), expected);
    }

    void menuColoursRows()
    {
        const std::vector<quint32> rows = gradientRowColours(kMenuTop, kMenuBottom, 701);
        // 701 steps give 702 rows, because row 0 has the full top colour and row 701 the full
        // bottom colour.
        QCOMPARE(rows.size(), std::size_t(702));
        QCOMPARE(rows[0], rgb(0, 0, 64));
        // Blue rises by 191 from 64: 191 * 699 / 701 is about 190.46, cut to 190, which gives 254.
        QCOMPARE(rows[699], rgb(191, 191, 254));
        QCOMPARE(rows[701], rgb(192, 192, 255));
    }

    void highByteIsDropped()
    {
        // A system colour value is not translated; only its low 24 bits count.
        QCOMPARE(gradientRowColours(0x80000005u, 0x80000005u, 1), gradientRowColours(0x5, 0x5, 1));
        // Zero steps give no colours, not a single row in the top colour.
        QVERIFY(gradientRowColours(kMenuTop, kMenuBottom, 0).empty());
    }

    void backgroundGrowsByTheMargin()
    {
        // The parentheses around GradientSize keep the comma in its braces from splitting the
        // macro's argument.
        QCOMPARE(backgroundSizeFor({1024, 768}, kMarginAtStart), (GradientSize{1024, 768}));
        // Both sides grow by the margin: 15% makes 1150 x 805 of 1000 x 700, and the 2% of the
        // next line makes 1020 x 714.
        QCOMPARE(backgroundSizeFor({1000, 700}, kMarginWhileSizing), (GradientSize{1150, 805}));
        QCOMPARE(backgroundSizeFor({1000, 700}, kMarginAfterSizing), (GradientSize{1020, 714}));
    }

    void redrawThresholds_data()
    {
        QTest::addColumn<int>("cached"); // the cached picture is cached x cached
        QTest::addColumn<int>("clientW");
        QTest::addColumn<int>("clientH");
        QTest::addColumn<float>("margin");
        QTest::addColumn<bool>("redraw");
        QTest::newRow("nothing cached yet") << 0 << 1 << 1 << kMarginAtStart << true;
        QTest::newRow("margin 0: same size") << 1000 << 1000 << 1000 << kMarginAtStart << false;
        QTest::newRow("margin 0: one pixel smaller") << 1000 << 999 << 1000 << kMarginAtStart << true;
        QTest::newRow("outgrown in height") << 1000 << 1000 << 1001 << kMarginWhileSizing << true;
        // The lower limit is 1 - 2 * margin of the cached size: 0.15 keeps the picture down to 700
        // of 1000, and 0.02 down to 960. A picture just made by backgroundSizeFor() lies within
        // it: a client of 1000 in a cache of 1150 is about 87%.
        QTest::newRow("sizing: down to 70% is kept") << 1000 << 700 << 700 << kMarginWhileSizing << false;
        QTest::newRow("sizing: below 70%") << 1000 << 699 << 1000 << kMarginWhileSizing << true;
        QTest::newRow("after: down to 96% is kept") << 1000 << 960 << 1000 << kMarginAfterSizing << false;
        QTest::newRow("after: below 96%") << 1000 << 1000 << 959 << kMarginAfterSizing << true;
    }
    void redrawThresholds()
    {
        QFETCH(int, cached);
        QFETCH(int, clientW);
        QFETCH(int, clientH);
        QFETCH(float, margin);
        QFETCH(bool, redraw);
        QCOMPARE(backgroundNeedsRedraw({clientW, clientH}, {cached, cached}, margin), redraw);
    }
};

QTEST_APPLESS_MAIN(TestGradientRows)
#include "test_gradient_rows.moc"
