/*
 * Paints the background of the bar's face from two vertical gradients, which most styles split
 * along a slant, a curve or the edge of a tab. paintBackground replaces null inputs with defaults,
 * works out the row counts, the split column and both gradients once, and hands them to a Painter
 * whose method for the style draws row by row. Loops may run a row past the face, because
 * FaceImage drops pixels outside the image. ModernRight and Vista read the minimise button's
 * position, so the buttons must be laid out first. The plate comes last, as it copies pixels of
 * the finished background.
 */
#include "captionbar/face/Background.h"

#include "core/RoundHalfEven.h"

#include <algorithm>
#include <cmath>

namespace stayvex::captionbar {

namespace {

// One channel of row k. With begin 200 and step 12.5, row 1 is 187.5 and becomes 188, while row 3
// is 162.5 and becomes 162. The clamp keeps rows past the gradient's end within a byte.
int channelAt(int begin, float step, int k)
{
    const double v =
        static_cast<double>(begin) - static_cast<double>(static_cast<float>(k)) * static_cast<double>(step);
    return static_cast<int>(std::clamp(roundHalfEven(v), 0.0, 255.0));
}

// The step is positive when the channel falls towards the end, since channelAt subtracts it: 200
// to 100 over 8 rows gives 12.5. The caller must rule out 0 rows.
float stepOf(int begin, int end, int rows)
{
    return static_cast<float>(static_cast<double>(begin - end) / rows);
}

int roundToInt(double v)
{
    return static_cast<int>(roundHalfEven(v));
}

// The state of one paintBackground call. It holds references, so the image, the members and the
// input must outlive it.
struct Painter
{
    FaceImage& face;
    const TitelBarMembers& m;
    const BackgroundInput& in;
    float W;
    float H;
    // N counts the rows both gradients are spread over; Nc is N less the ridge of the style and
    // can be 0 or negative on a very low face.
    qint16 N;
    qint16 Nc;
    int S0;
    Gradient g1;
    Gradient g2;

    void row(float x1, int y, float x2, OleColour rgb)
    {
        face.segment(x1, static_cast<float>(y), x2, static_cast<float>(y), rgb);
    }
    void fullRow(int y, OleColour rgb) { row(0, y, W, rgb); }

    // A colour that translateColour gives no value for is drawn as 0, black.
    OleColour direct(OleColour colour) const { return translateColour(colour, *in.system).value_or(0); }

    void slanted(bool left, bool stripes)
    {
        // The split moves one column per row, leftward or rightward from S0, which makes a 45
        // degree edge.
        const auto boundary = [&](int k) { return static_cast<float>(left ? S0 - k : S0 + k); };
        for (int k = 0; k <= Nc; ++k) {
            row(0, k, boundary(k), g1.at(k));
            // Drawn after the first part, so that when the slant has passed the left edge this row
            // also covers the pixel the first one left in column 0.
            row(boundary(k), k, W, g2.at(k));
        }
        if (stripes) {
            for (int k = 0; k <= Nc; ++k) {
                const float s = boundary(k);
                // Each call paints a single pixel, since a segment leaves out its end. With the
                // split at 47 the pixels are 49, 53 and 58, and over the rows they form three thin
                // lines beside the slant, in the first gradient's colour.
                for (int offset : {2, 6, 11})
                    row(s + static_cast<float>(offset), k, s + static_cast<float>(offset - 1), g1.at(k));
            }
        }
        // The ridge below the slant: full rows in the first gradient, starting on row Nc and so
        // covering the slant's last row.
        if (static_cast<float>(Nc) != H) {
            for (int j = Nc; j <= roundToInt(H); ++j)
                fullRow(j, g1.at(j));
        }
    }

    void sweep()
    {
        // Half of the ridge goes above the curve and half below. With H = 25 and Nc = 17, t is 4:
        // the curve starts at row 4 and the lower band at row 21.
        const int t = roundToInt((static_cast<double>(H) - Nc) / 2.0);
        const bool bands = static_cast<float>(Nc) != H;
        if (bands) {
            for (int i = 0; i <= t; ++i)
                fullRow(i, g2.at(i));
        }
        // A negative Nc would give a negative step, and a would move away from 1 without ending
        // the loop.
        if (Nc > 0) {
            int y = t;
            const double step = 2.0 / Nc;
            for (double a = -1.0; a <= 1.0; a += step) {
                // The tangent makes the split run flat at both ends and steep in the middle. With
                // Nc = 26 the factor is 20, so it goes from about S0 - 31 in the first row to S0 +
                // 31 in the last.
                const double x = std::tan(a) * (Nc / 1.3);
                const float b = static_cast<float>(S0 + x);
                row(0, y, b, g1.at(y));
                row(b, y, W, g2.at(y));
                ++y;
            }
        }
        // Painted after the curve, so the lower band covers a curve row that reaches into it.
        if (bands) {
            for (int j = roundToInt(static_cast<double>(H) - t); j <= roundToInt(H); ++j)
                fullRow(j, g1.at(j));
        }
    }

    void modernRight()
    {
        // The tab is placed by the minimise button and the grips by minimise and close, so nothing
        // is drawn unless both show.
        if (!m.ShowClose || !m.ShowMinimized)
            return;
        const FaceButtons& b = *in.buttons;
        const float x0 = static_cast<float>(b.minimise.left - N * 1.2);
        const int half = static_cast<int>(std::trunc(N / 2.0));
        const float tabRight = W - static_cast<float>(half);
        for (int k = 0; k <= N; ++k) {
            const float fk = static_cast<float>(k);
            row(0, k, x0 + fk, g1.at(k));
            // The second gradient forms the tab, which begins below row 4; above it and to its
            // right the image keeps its former pixels.
            if (k > 4)
                row(x0 + fk, k, tabRight + fk, g2.at(k));
        }
        const OleColour dark = direct(m.BorderColorDarkLight);
        face.segment(x0 + 4, 4, tabRight + 4, 4, dark);
        face.segment(tabRight + 4, 4, W + static_cast<float>(half) + 4, static_cast<float>(N + 4), dark);
        face.segment(x0, 0, x0 + static_cast<float>(N), static_cast<float>(N), dark);

        constexpr OleColour grey = 90 + 256 * 90 + 65536 * 90;
        constexpr OleColour white = 0xFFFFFF;
        const int dy = (b.close.height - 2) / 4;
        // Two triangular grips of dots, each a grey pixel with a white one diagonally below. Going
        // down, the left grip has 4, 3, 2 and 1 dots a row and the right one 1, 2, 3 and 4.
        for (int r = 0; r <= 3; ++r) {
            const int y = b.close.top + 2 + r * dy;
            for (int v = 0; v <= 3 - r; ++v) {
                face.pixel(b.minimise.left - 5 - 3 * v, y, grey);
                face.pixel(b.minimise.left - 6 - 3 * v, y + 1, white);
            }
            const int right = b.close.left + b.close.width;
            for (int w = 0; w <= r; ++w) {
                face.pixel(right + 3 + 3 * w, y, grey);
                face.pixel(right + 4 + 3 * w, y + 1, white);
            }
        }
    }

    void vista()
    {
        for (int k = 0; k <= N; ++k)
            fullRow(k, g1.at(k));
        // Starts on row N again, so the second gradient's first colour replaces the row the first
        // one ended on. The closing row counts too: a height of 25 gives N = 12, and only k = 12
        // reaches row 24.
        for (int k = 0; k <= N; ++k)
            fullRow(N + k, g2.at(k));
        const OleColour high = direct(m.BorderColorHighLight);
        const OleColour dark = direct(m.BorderColorDarkLight);
        const qint16 doubled = static_cast<qint16>(2 * N);
        Gradient g3 = Gradient::between(high, dark, doubled);
        const float x0 = static_cast<float>(in.buttons->minimise.left - N - N * 1.2);
        // Covers the right part of both halves with a third gradient, from light to dark, behind a
        // slanted left edge.
        for (int k = 0; k <= doubled - 1; ++k)
            row(x0 + static_cast<float>(k), k, W, g3.at(k));
        if (m.BorderNormal >= 1)
            paintFrame(face, W, H, high, dark);
    }

    void plate()
    {
        const int w = roundToInt(in.captionWidth * 1.2);
        const int mm = m.BorderNormal + 2;
        const int h = roundToInt(static_cast<double>(H) - mm - mm);
        const int sy = h + 2;
        // The negative height reads column 3 from row sy upward, so the plate is the background
        // turned upside down. With H = 20 and BorderNormal = 1, rows 3 to 16 are filled from rows
        // 16 to 3.
        face.stretchCopy(6, mm, w, h, 3, sy, 1, -h);
        // Two columns at each side, each a pixel shorter at top and bottom than its inner
        // neighbour, round the plate off. The leftmost is column 4, so column 3 stays unchanged as
        // the source of all the copies.
        face.stretchCopy(5, mm + 1, 1, h - 2, 3, sy, 1, -(h - 2));
        face.stretchCopy(4, mm + 2, 1, h - 4, 3, sy, 1, -(h - 4));
        face.stretchCopy(w + 6, mm + 1, 1, h - 2, 3, sy, 1, -(h - 2));
        face.stretchCopy(w + 7, mm + 2, 1, h - 4, 3, sy, 1, -(h - 4));
    }

    static void paintFrame(FaceImage& face, float w, float h, OleColour high, OleColour dark);
};

void Painter::paintFrame(FaceImage& face, float w, float h, OleColour high, OleColour dark)
{
    face.segment(0, h - 1, w, h - 1, dark);
    face.segment(w - 1, 0, w - 1, h - 1, dark);
    // The light lines come last and so take the top right and bottom left corners.
    face.segment(0, 0, w, 0, high);
    face.segment(0, 0, 0, h, high);
}

} // namespace

Gradient Gradient::between(OleColour beginRgb, OleColour endRgb, int rows)
{
    const ColourParts b = splitColour(beginRgb);
    const ColourParts e = splitColour(endRgb);
    Gradient g;
    g.begin = b;
    // With 0 rows the steps stay 0 and every row has the begin colour.
    if (rows != 0) {
        g.stepRed = stepOf(b.red, e.red, rows);
        g.stepGreen = stepOf(b.green, e.green, rows);
        g.stepBlue = stepOf(b.blue, e.blue, rows);
    }
    return g;
}

OleColour Gradient::at(int k) const
{
    return joinColour(channelAt(begin.red, stepRed, k), channelAt(begin.green, stepGreen, k),
                      channelAt(begin.blue, stepBlue, k));
}

qint16 backgroundRowCount(qint16 style, float faceHeight)
{
    qint16 n = static_cast<qint16>(roundHalfEven(static_cast<double>(faceHeight)));
    // Halves go to even here too: a height of 25 gives 12 rows and 27 gives 14.
    if (style == Vista)
        n = static_cast<qint16>(roundHalfEven(n / 2.0));
    return n < 1 ? qint16(25) : n;
}

qint16 cutRowCount(qint16 style, qint16 rows, quint8 borderNormal)
{
    int ridge = 0;
    switch (style) {
    case LeftRidge:
    case LeftStripesRidge:
    case RightRidge:
    case RightStripesRidge:
        ridge = borderNormal + 1;
        break;
    case SweepRidgeSmall:
        ridge = borderNormal + 2;
        break;
    case SweepRidgeMiddle:
        ridge = borderNormal + 5;
        break;
    case SweepRidgeBig:
        ridge = borderNormal + 7;
        break;
    default:
        break;
    }
    return static_cast<qint16>(rows - ridge);
}

int splitColumn(float faceWidth, float backColourCover)
{
    // The single-precision fraction decides the column: a cover of 7 is stored slightly below 0.7,
    // so a width of 200 gives 139, not 140.
    const float fraction = static_cast<float>(static_cast<double>(backColourCover) / 10.0);
    return static_cast<int>(std::trunc(static_cast<double>(faceWidth) * static_cast<double>(fraction)));
}

int curveRowCount(qint16 cutRows)
{
    if (cutRows <= 0)
        return 0;
    int rows = 0;
    // Must stay the same loop as in Painter::sweep. Adding up the rounded steps decides whether
    // the last value still counts as 1 or less, so the number of rows can't simply be taken from
    // cutRows.
    const double step = 2.0 / cutRows;
    for (double a = -1.0; a <= 1.0; a += step)
        ++rows;
    return rows;
}

void paintBackground(FaceImage& face, const TitelBarMembers& m, const BackgroundInput& in)
{
    const SystemColours none;
    BackgroundInput input = in;
    if (!input.system)
        input.system = &none;
    const FaceButtons defaultButtons;
    if (!input.buttons)
        input.buttons = &defaultButtons;

    const qint16 n = backgroundRowCount(m.Style, input.faceHeight);
    const auto rgb = [&](OleColour c) { return static_cast<OleColour>(realColour(c, *input.system)); };
    Painter p{face,
              m,
              input,
              input.faceWidth,
              input.faceHeight,
              n,
              cutRowCount(m.Style, n, m.BorderNormal),
              splitColumn(input.faceWidth, m.BackColorCover),
              Gradient::between(rgb(input.begin), rgb(input.end), n),
              Gradient::between(rgb(input.begin2), rgb(input.end2), n)};

    switch (m.Style) {
    case None:
        for (int k = 0; k <= n; ++k)
            p.fullRow(k, p.g1.at(k));
        break;
    case LeftSimple:
    case LeftStripes:
    case LeftRidge:
    case LeftStripesRidge:
        p.slanted(true, m.Style == LeftStripes || m.Style == LeftStripesRidge);
        break;
    case RightSimple:
    case RightStripes:
    case RightRidge:
    case RightStripesRidge:
        p.slanted(false, m.Style == RightStripes || m.Style == RightStripesRidge);
        break;
    case Sweep:
    case SweepRidgeSmall:
    case SweepRidgeMiddle:
    case SweepRidgeBig:
        p.sweep();
        break;
    case ModernRight:
        p.modernRight();
        break;
    case Vista:
        p.vista();
        break;
    default:
        break;
    }
    if (m.DashBack)
        p.plate();
}

void paintFrame(FaceImage& face, float faceWidth, float faceHeight, OleColour high, OleColour dark)
{
    Painter::paintFrame(face, faceWidth, faceHeight, high, dark);
}

} // namespace stayvex::captionbar
