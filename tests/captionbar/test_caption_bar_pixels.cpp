// The caption bar's face drawn off-screen, checked pixel by pixel against
// colours worked out by hand from the drawing rules: the register's stored
// bar at its own size, and a bar read from an empty bag on another size.

#include "captionbar/face/CaptionText.h"
#include "captionbar/face/TitelBarFace.h"
#include "forms/register/TitelBar1Settings.h"

#include <QPainter>
#include <QtTest>

using namespace stayvex;
using namespace stayvex::captionbar;

namespace {

OleColour rgb(int r, int g, int b)
{
    return joinColour(r, g, b);
}

// A bar read from the bag at the size, as a form loads it.
TitelBarFace loaded(const PropertyBag::Entries& entries, int width, int height)
{
    TitelBarFace face;
    QFont ambient(QStringLiteral("DejaVu Sans"));
    ambient.setPointSizeF(8);
    face.setAmbientFont(ambient);
    face.setFaceSize(width, height);
    face.UserControl_ReadProperties(PropertyBag(entries));
    return face;
}

int count(const QImage& image, OleColour colour)
{
    const QRgb pixel = oleToPixel(colour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] | 0xFF000000u) == pixel ? 1 : 0;
    }
    return n;
}

} // namespace

class TestCaptionBarPixels : public QObject
{
    Q_OBJECT

private slots:
    void registerBar_data();
    void registerBar();
    void registerBarCaption();
    void emptyBag_data();
    void emptyBag();
    void styles_data();
    void styles();
    void plate();
    void frame_data();
    void frame();
    void captionAndOutline();
};

// The register's bar: 1022 x 28, RightStripes, cover 3, frame in RGB(192, 255, 255).
// N = 28 rows. S0 = trunc(1022 x 0.3f) = trunc(306.60001) = 306; row k splits at 306 + k.
// First gradient white -> RGB(0, 0, 255): step red = green = 255 / 28 = 9.1071424 (single), blue 0.
// Second gradient RGB(26, 134, 215) -> RGB(0, 128, 128): steps 26 / 28 = 0.9285714,
// 6 / 28 = 0.2142857, 87 / 28 = 3.1071429.
void TestCaptionBarPixels::registerBar_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");
    const uint frame = rgb(192, 255, 255);
    QTest::newRow("frame top-left") << 0 << 0 << frame;
    QTest::newRow("frame top, middle") << 500 << 0 << frame;
    QTest::newRow("frame top-right") << 1021 << 0 << frame;
    QTest::newRow("frame left") << 0 << 14 << frame;
    QTest::newRow("frame right") << 1021 << 14 << frame;
    QTest::newRow("frame bottom-right") << 1021 << 27 << frame;
    // Row 1, split 307. G1(1) = 255 - 9.1071424 = 245.89 -> 246 (blue 255).
    QTest::newRow("row 1 first gradient") << 306 << 1 << uint(rgb(246, 246, 255));
    // G2(1) = 26 - 0.93 = 25.07 -> 25, 134 - 0.21 = 133.79 -> 134, 215 - 3.11 = 211.89 -> 212.
    QTest::newRow("row 1 second gradient") << 307 << 1 << uint(rgb(25, 134, 212));
    QTest::newRow("row 1 stripe at split + 2") << 309 << 1 << uint(rgb(246, 246, 255));
    // Row 10, split 316. G1(10) = 255 - 91.07 = 163.93 -> 164.
    QTest::newRow("row 10 left of split") << 315 << 10 << uint(rgb(164, 164, 255));
    // G2(10) = 26 - 9.29 = 16.71 -> 17, 134 - 2.14 = 131.86 -> 132, 215 - 31.07 = 183.93 -> 184.
    QTest::newRow("row 10 at split") << 316 << 10 << uint(rgb(17, 132, 184));
    QTest::newRow("row 10 between stripes") << 317 << 10 << uint(rgb(17, 132, 184));
    QTest::newRow("row 10 stripe at split + 2") << 318 << 10 << uint(rgb(164, 164, 255));
    QTest::newRow("row 10 stripe at split + 6") << 322 << 10 << uint(rgb(164, 164, 255));
    QTest::newRow("row 10 stripe at split + 11") << 327 << 10 << uint(rgb(164, 164, 255));
    QTest::newRow("row 10 after the stripes") << 328 << 10 << uint(rgb(17, 132, 184));
    // Row 26 near the right end: G2(26) = 26 - 24.14 = 1.86 -> 2, 134 - 5.57 = 128.43 -> 128,
    // 215 - 80.79 = 134.21 -> 134.
    QTest::newRow("row 26 right end") << 1019 << 26 << uint(rgb(2, 128, 134));
}

void TestCaptionBarPixels::registerBar()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    const TitelBarFace face = loaded(titelBar1Settings(), 1022, 28);
    QCOMPARE(face.image().width(), 1022);
    QCOMPARE(face.image().height(), 28);
    QCOMPARE(face.image().colourAt(x, y), OleColour(expected));
}

void TestCaptionBarPixels::registerBarCaption()
{
    const TitelBarFace face = loaded(titelBar1Settings(), 1022, 28);
    const QImage& image = face.image().image();
    // The cyan face colour is painted over everywhere.
    QCOMPARE(count(image, rgb(0, 255, 255)), 0);
    // Two layers toward bottom-right from RGB(60, 60, 60) to red: layer 2 is the back
    // colour; layer 1 = 60 / 2 x 1 + 255 / 2 x 1 = 30 + 127.5 = 157.5 -> 158 (tie to even),
    // green and blue 30 + 0 = 30.
    QVERIFY(count(image, rgb(60, 60, 60)) > 0);
    QVERIFY(count(image, rgb(158, 30, 30)) > 0);
    QCOMPARE(count(image, rgb(157, 30, 30)), 0);
    // The white text lies over the layers.
    QVERIFY(count(image, rgb(255, 255, 255)) > 0);
    // No window button is shown on this bar.
    QVERIFY(!face.buttons().close.visible);
    QVERIFY(!face.buttons().minimise.visible);
    QVERIFY(!face.buttons().maximise.visible);
}

// An empty bag on 240 x 32: RightStripesRidge, cover 0 (S0 = 0, row k splits at k), no
// frame (BorderNormal 0), background RGB(230, 230, 230) painted over.
// N = 32, cut row count Nc = 32 - (0 + 1) = 31: rows 0-31 two-colour, then the ridge band
// rows 31-32 (32 is below the face) full width in the first gradient.
// First gradient RGB(230, 230, 230) -> RGB(90, 110, 140): steps 140 / 32 = 4.375,
// 120 / 32 = 3.75, 90 / 32 = 2.8125. Second RGB(90, 110, 140) -> RGB(38, 48, 79):
// 52 / 32 = 1.625, 62 / 32 = 1.9375, 61 / 32 = 1.90625 (all exact in single precision).
void TestCaptionBarPixels::emptyBag_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");
    // Row 0: the first gradient ends before x = 0; G2(0) = RGB(90, 110, 140); no frame.
    QTest::newRow("top-left, no frame") << 0 << 0 << uint(rgb(90, 110, 140));
    QTest::newRow("row 0 stripe at 2") << 2 << 0 << uint(rgb(230, 230, 230));
    QTest::newRow("row 0 after the stripe") << 3 << 0 << uint(rgb(90, 110, 140));
    QTest::newRow("row 0 right edge") << 239 << 0 << uint(rgb(90, 110, 140));
    // Row 4: G1(4) = 230 - 17.5 = 212.5 -> 212 (tie to even), 230 - 15 = 215,
    // 230 - 11.25 = 218.75 -> 219.
    QTest::newRow("row 4 first gradient, tie") << 1 << 4 << uint(rgb(212, 215, 219));
    // G2(4) = 90 - 6.5 = 83.5 -> 84 (tie to even), 110 - 7.75 = 102.25 -> 102,
    // 140 - 7.625 = 132.375 -> 132.
    QTest::newRow("row 4 second gradient, tie") << 200 << 4 << uint(rgb(84, 102, 132));
    QTest::newRow("row 4 stripe at 4 + 6") << 10 << 4 << uint(rgb(212, 215, 219));
    // Row 8: G1(8) = 230 - 35 = 195, 230 - 30 = 200, 230 - 22.5 = 207.5 -> 208 (tie to even).
    QTest::newRow("row 8 first gradient, tie") << 7 << 8 << uint(rgb(195, 200, 208));
    // Row 30: G2(30) = 90 - 48.75 = 41.25 -> 41, 110 - 58.125 = 51.875 -> 52,
    // 140 - 57.1875 = 82.8125 -> 83; stripe at 30 + 6 in G1(30) = 230 - 131.25 = 98.75 -> 99,
    // 230 - 112.5 = 117.5 -> 118 (tie to even), 230 - 84.375 = 145.625 -> 146.
    QTest::newRow("row 30 second gradient") << 200 << 30 << uint(rgb(41, 52, 83));
    QTest::newRow("row 30 stripe") << 36 << 30 << uint(rgb(99, 118, 146));
    // Row 31, the ridge band: G1(31) across the width = 230 - 135.625 = 94.375 -> 94,
    // 230 - 116.25 = 113.75 -> 114, 230 - 87.1875 = 142.8125 -> 143 (not G2(31) = RGB(40, 50, 81)).
    QTest::newRow("ridge band, left") << 0 << 31 << uint(rgb(94, 114, 143));
    QTest::newRow("ridge band, right") << 200 << 31 << uint(rgb(94, 114, 143));
    QTest::newRow("ridge band, right edge") << 239 << 31 << uint(rgb(94, 114, 143));
}

void TestCaptionBarPixels::emptyBag()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    const TitelBarFace face = loaded({}, 240, 32);
    QCOMPARE(face.image().colourAt(x, y), OleColour(expected));
}

// The style families on a 300 x 28 face in plain colours: both gradients one colour top
// to bottom (first R = RGB(200, 0, 0), second B = RGB(0, 0, 200)), the face green, no
// caption, no frame unless a row says so. Where a family draws tells itself by colour.
void TestCaptionBarPixels::styles_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");
    const uint R = rgb(200, 0, 0);
    const uint B = rgb(0, 0, 200);
    const uint green = rgb(0, 255, 0);
    const auto style = [](int value, QVariantMap more = {}) {
        more.insert("style", value);
        return more;
    };
    // LeftStripesRidge, cover 5 (S0 = 150, row k splits at 150 - k), BorderNormal 2:
    // Nc = 28 - 3 = 25, rows 25-27 the ridge band in the first gradient.
    const QVariantMap leftRidge = style(4, {{"backcolorcover", 5}, {"bordernormal", 2}});
    QTest::newRow("left: row 10 before the split") << leftRidge << 139 << 10 << R;
    QTest::newRow("left: row 10 at the split") << leftRidge << 140 << 10 << B;
    QTest::newRow("left: row 10 stripe at split + 2") << leftRidge << 142 << 10 << R;
    QTest::newRow("left: row 24 still two-colour") << leftRidge << 250 << 24 << B;
    QTest::newRow("left: row 25 ridge band") << leftRidge << 250 << 25 << R;
    QTest::newRow("left: row 26 ridge band") << leftRidge << 250 << 26 << R;
    // RightRidge: the split at 150 + k, no stripes.
    QTest::newRow("right ridge: no stripe") << style(7, {{"backcolorcover", 5}}) << 162 << 10 << B;
    // SweepRidgeBig, BorderNormal 2: Nc = 28 - 9 = 19, t = 4.5 -> 4; top band rows 0-4 in the
    // second gradient, curve rows 4-23 from x = 0 in the first, bottom band rows 24-28.
    const QVariantMap sweep = style(12, {{"backcolorcover", 5}, {"bordernormal", 2}});
    QTest::newRow("sweep: top band") << sweep << 10 << 2 << B;
    QTest::newRow("sweep: first curve row") << sweep << 10 << 4 << R;
    QTest::newRow("sweep: curve row right") << sweep << 290 << 10 << B;
    QTest::newRow("sweep: bottom band") << sweep << 290 << 25 << R;
    // ModernRight with close and minimise: close at 300 - 16 - 3 - 16 = 265 (first pass: the
    // gap is the 16-wide picture), top (28 - 16) / 2 + 2 = 8; minimise at 265 - 16 - 6 = 243.
    // x0 = 243 - 28 x 1.2 = 209.4; the tab's right edge W - 14 + k.
    const QVariantMap modern = style(13);
    QTest::newRow("modern: row 2 left of the edge") << modern << 100 << 2 << R;
    QTest::newRow("modern: row 2 right of the edge keeps the face") << modern << 250 << 2 << green;
    QTest::newRow("modern: slanted edge at x0") << modern << 209 << 0 << uint(rgb(0, 0, 0));
    QTest::newRow("modern: row 10 tab") << modern << 250 << 10 << B;
    QTest::newRow("modern: row 10 right of the tab") << modern << 298 << 10 << green;
    // Grip dots: dy = (16 - 2) / 4 = 3, first dot row 8 + 2 = 10.
    QTest::newRow("modern: dot right of close") << modern << 265 + 16 + 3 << 10 << uint(rgb(90, 90, 90));
    QTest::newRow("modern: its white dot") << modern << 265 + 16 + 4 << 11 << uint(rgb(255, 255, 255));
    QTest::newRow("modern: dot left of minimise") << modern << 243 - 5 << 10 << uint(rgb(90, 90, 90));
    QTest::newRow("modern without close: no background")
        << style(13, {{"showclose", false}}) << 100 << 2 << green;
    // Vista: N = 14; rows 0-14 first gradient, rows 14-28 second (row 14 shows the second's
    // begin); the panel from x0 = 253 - 14 - 16.8 = 222.2 in the frame gradient white ->
    // black over 28 rows: row 14 = 255 - 14 x 9.1071424 = 127.5000057 -> 128.
    const QVariantMap vista = style(14);
    QTest::newRow("vista: upper half") << vista << 10 << 5 << R;
    QTest::newRow("vista: row N") << vista << 10 << 14 << B;
    QTest::newRow("vista: lower half") << vista << 10 << 20 << B;
    QTest::newRow("vista: panel row 0") << vista << 290 << 0 << uint(rgb(255, 255, 255));
    QTest::newRow("vista: panel row 14") << vista << 290 << 14 << uint(rgb(128, 128, 128));
    QTest::newRow("style 15 paints nothing") << style(15) << 100 << 10 << green;
    QTest::newRow("style -1 paints nothing") << style(-1) << 100 << 10 << green;
}

void TestCaptionBarPixels::styles()
{
    QFETCH(QVariantMap, settings);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    PropertyBag::Entries entries = {{"backcolor", rgb(0, 255, 0)},      {"backcolorv1begin", rgb(200, 0, 0)},
                                    {"backcolorv1end", rgb(200, 0, 0)}, {"backcolorv2begin", rgb(0, 0, 200)},
                                    {"backcolorv2end", rgb(0, 0, 200)}, {"caption", ""}};
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        entries.append({it.key(), it.value()});
    const TitelBarFace face = loaded(entries, 300, 28);
    QCOMPARE(face.image().colourAt(x, y), OleColour(expected));
}

// The plate behind the caption: the background column at x = 3 read upward from row
// h + 2 and laid down upside down. Style None from black to RGB(0, 0, 224) over 28 rows
// (blue 8 x k), BorderNormal 2: m = 4, h = 28 - 8 = 20, source row 22 first.
void TestCaptionBarPixels::plate()
{
    const TitelBarFace face = loaded({{"style", 0},
                                      {"backcolorv1begin", 0},
                                      {"backcolorv1end", rgb(0, 0, 224)},
                                      {"bordernormal", 2},
                                      {"dashback", true},
                                      {"caption", "WWW"},
                                      {"captionposx", 3}},
                                     300, 28);
    const FaceImage& image = face.image();
    QCOMPARE(image.colourAt(6, 2), rgb(0, 0, 16));   // above the plate: row 2 itself
    QCOMPARE(image.colourAt(6, 4), rgb(0, 0, 176));  // body top <- row 22
    QCOMPARE(image.colourAt(6, 23), rgb(0, 0, 24));  // body bottom <- row 3
    QCOMPARE(image.colourAt(6, 24), rgb(0, 0, 192)); // below the plate: row 24 itself
    QCOMPARE(image.colourAt(5, 4), rgb(0, 0, 32));   // the outer bevel starts a row lower
    QCOMPARE(image.colourAt(5, 5), rgb(0, 0, 176));
    QCOMPARE(image.colourAt(4, 6), rgb(0, 0, 176)); // the inner bevel two rows lower
}

// A 200 x 30 face in plain navy with a yellow light and a blue dark frame line, and
// a caption of one full block at the top left, (BorderNormal + 1, 0) = (2, 0), with a
// red outline and no layers.
TitelBarFace framedCaption()
{
    return loaded({{"style", 0},
                   {"backcolorv1begin", rgb(0, 0, 64)},
                   {"backcolorv1end", rgb(0, 0, 64)},
                   {"bordernormal", 1},
                   {"bordercolorhighlight", rgb(255, 255, 0)},
                   {"bordercolordarklight", rgb(0, 0, 255)},
                   {"caption", QString(QChar(0x2588))},
                   {"captionposx", 1},
                   {"captionposy", 1},
                   {"caption3dwidth", 0},
                   {"captionborder", true},
                   {"captionbordercolor", rgb(255, 0, 0)}},
                  200, 30);
}

void TestCaptionBarPixels::frame_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");
    const uint light = rgb(255, 255, 0);
    const uint dark = rgb(0, 0, 255);
    // The dark lines first (bottom, right), then the light ones over them (top, left):
    // the top-right and bottom-left corners are light, the bottom-right dark.
    QTest::newRow("top-left corner") << 0 << 0 << light;
    QTest::newRow("top-right corner") << 199 << 0 << light;
    QTest::newRow("bottom-left corner") << 0 << 29 << light;
    QTest::newRow("bottom-right corner") << 199 << 29 << dark;
    QTest::newRow("bottom line") << 100 << 29 << dark;
    QTest::newRow("right line") << 199 << 15 << dark;
    QTest::newRow("top line over the caption") << 4 << 0 << light;
    QTest::newRow("left line over the outline") << 0 << 6 << light;
    QTest::newRow("inside the caption") << 4 << 6 << uint(rgb(255, 255, 255));
    QTest::newRow("background") << 100 << 6 << uint(rgb(0, 0, 64));
}

void TestCaptionBarPixels::frame()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    QCOMPARE(framedCaption().image().colourAt(x, y), OleColour(expected));
}

// Inside the frame, the face is the caption drawn by hand at (2, 0): the outline's
// eight copies one pixel around it in red with its blue bit set, RGB(255, 0, 1), then
// the white text, in the text font (8 pt: 12 pixels).
void TestCaptionBarPixels::captionAndOutline()
{
    const TitelBarFace face = framedCaption();
    const QImage& drawn = face.image().image();
    QImage expected(drawn.size(), drawn.format());
    expected.fill(QColor(0, 0, 64));
    {
        QPainter painter(&expected);
        QFont ambient(QStringLiteral("DejaVu Sans"));
        ambient.setPointSizeF(8);
        const QFont text = captionFont(ambient, true, false);
        painter.setFont(text);
        const QPoint at(2, QFontMetrics(text).ascent());
        const QString caption(QChar(0x2588));
        painter.setPen(QColor(255, 0, 1));
        for (const QPoint& o : {QPoint(1, 0), QPoint(1, 1), QPoint(1, -1), QPoint(-1, 0), QPoint(-1, -1),
                                QPoint(-1, 1), QPoint(0, -1), QPoint(0, 1)})
            painter.drawText(at + o, caption);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(at, caption);
    }
    for (int y = 1; y < 29; ++y) {
        for (int x = 1; x < 199; ++x)
            QVERIFY2(drawn.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QString("at %1, %2").arg(x).arg(y)));
    }
}

QTEST_MAIN(TestCaptionBarPixels)
#include "test_caption_bar_pixels.moc"
