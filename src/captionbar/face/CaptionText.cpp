/*
 * Draws the caption with its 3-D layers and its outline. paintCaption measures the text once in
 * the plain layer font, derives one top-left corner from the placement rules and uses it for every
 * copy. The copies are then painted over each other from back to front: layers from the outermost
 * inward, the outline, and last the text itself. Sizes start from the font's point size, are
 * rounded half to even and don't depend on the screen's resolution.
 */
#include "captionbar/face/CaptionText.h"

#include "core/RoundHalfEven.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace stayvex::captionbar {

namespace {

int roundToInt(double v)
{
    return static_cast<int>(roundHalfEven(v));
}

// A font sized in pixels is converted at 96 dots per inch, so 16 pixels give 12 points; a font
// with neither size counts as 8 points.
double pointSizeOf(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return font.pixelSize() * 72.0 / 96.0;
    return 8.0;
}

} // namespace

int captionFontHeight(const QFont& font)
{
    const double s = roundHalfEven(pointSizeOf(font));
    // The two roundings matter: 8.25 points become 8 and give 12, while 9 points give 13.5 and so
    // 14.
    return roundToInt(s * 1.5);
}

QFont captionFont(const QFont& font, bool antialiased, bool bold)
{
    QFont f(font.family().left(31));
    f.setWeight(bold ? QFont::ExtraBold : QFont::Normal);
    f.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    // The height names the whole cell, as the font mapper takes it: the largest
    // pixel size whose ascent and descent fit. Found once per font and cell.
    static QHash<QString, int> sizes;
    const int cell = std::max(1, captionFontHeight(font));
    const QString key = f.key() + QLatin1Char('/') + QString::number(cell);
    int size = sizes.value(key);
    // 0 means not found yet, as a stored size is at least 1.
    if (size == 0) {
        // Goes down from the cell height, so the first size that fits is the largest. Size 1 is
        // taken unmeasured, which ends the search for any font.
        for (size = cell; size > 1; --size) {
            f.setPixelSize(size);
            if (QFontMetrics(f).height() <= cell)
                break;
        }
        sizes.insert(key, size);
    }
    f.setPixelSize(size);
    return f;
}

QFont facePixelFont(const QFont& font)
{
    QFont f = font;
    f.setPixelSize(std::max(1, roundToInt(pointSizeOf(font) * 96.0 / 72.0)));
    return f;
}

quint8 captionLayerCount(const TitelBarMembers& m)
{
    int n = m.Caption3DWidth;
    // The outline widens the text by a pixel, hence one more layer; with a width of 0 there are no
    // layers at all.
    if (m.Caption3DWidth > 0 && m.CaptionBorder)
        ++n;
    return static_cast<quint8>(std::min(n, 255));
}

int captionTop(qint32 posY, float faceHeight, int textHeight, quint8 borderNormal)
{
    const double h = faceHeight;
    switch (posY) {
    case tbsAuto:
        return roundToInt((h - textHeight) / 2.0);
    case tbbsTop:
        return 0;
    case tbbsMiddle:
        // Truncated, unlike the automatic placement, so a text taller than the face moves towards
        // 0: -1.5 becomes -1.
        return static_cast<int>(std::trunc((h - textHeight - borderNormal) / 2.0));
    case tbbsBottom:
        return roundToInt(h - textHeight - borderNormal);
    default:
        return 0;
    }
}

int captionLeft(qint32 posX, float faceWidth, int textWidth, quint8 borderNormal, int layers, int autoLeft)
{
    const double w = faceWidth;
    switch (posX) {
    case tbbsLeft:
        return borderNormal + 1;
    case tbbsCenter:
        return roundToInt((w - textWidth) / 2.0);
    case tbbsRight:
        // Leaves room at the right for the layers, which can reach that many pixels beyond the
        // text.
        return roundToInt(w - textWidth - borderNormal - 1 - layers);
    default:
        return autoLeft;
    }
}

int captionAutoLeft(const TitelBarMembers& m, int pictureWidth)
{
    if (pictureWidth < 0)
        return 6;
    return roundToInt(static_cast<double>(m.PicturePosX) + 6 + pictureWidth);
}

OleColour layerColour(const ColourParts& back, const ColourParts& shadow, int n, int i)
{
    // Layer n has the pure back colour, and the layers nearer the text take on more of the shadow:
    // with n = 4, back 200 and shadow 0, layer 1 is 50. n must not be 0; paintCaption asks only
    // for layers from 1 to n.
    const auto channel = [&](int b, int s) {
        return roundToInt(static_cast<double>(b) / n * i + static_cast<double>(s) / n * (n - i));
    };
    return joinColour(channel(back.red, shadow.red), channel(back.green, shadow.green),
                      channel(back.blue, shadow.blue));
}

QList<QPoint> layerOffsets(const TitelBarMembers& m, int i)
{
    QList<QPoint> out;
    // All four sides: the copies form a square ring at distance i, with the corners drawn more
    // than once.
    if (m.Caption3DTop && m.Caption3DBottom && m.Caption3DLeft && m.Caption3DRight) {
        for (int j = -i; j <= i; ++j)
            out << QPoint(j, i) << QPoint(j, -i) << QPoint(i, j) << QPoint(-i, -j);
    } else if (m.Caption3DBottom && m.Caption3DRight) {
        out << QPoint(i, i);
    } else if (m.Caption3DTop && m.Caption3DLeft) {
        out << QPoint(-i, -i);
    } else {
        // One side, or a pair such as top and right, gives a straight copy for each side. With no
        // side set the list is empty and the layers draw nothing.
        if (m.Caption3DBottom)
            out << QPoint(0, i);
        if (m.Caption3DTop)
            out << QPoint(0, -i);
        if (m.Caption3DRight)
            out << QPoint(i, 0);
        if (m.Caption3DLeft)
            out << QPoint(-i, 0);
    }
    return out;
}

void paintCaption(FaceImage& face, const TitelBarMembers& m, const QFont& font, const CaptionInput& in)
{
    if (face.image().isNull())
        return;
    const SystemColours none;
    const SystemColours& system = in.system ? *in.system : none;
    const auto rgb = [&](OleColour c) { return static_cast<OleColour>(realColour(c, system)); };

    const quint8 n = captionLayerCount(m);
    // The added bit makes the value non-zero even for a black outline, so 0 can stand for no
    // outline.
    const OleColour outline = m.CaptionBorder ? (m.CaptionBorderColor | 65536u) : 0u;
    const ColourParts back = splitColour(rgb(m.CaptionColorBack));
    const ColourParts shadow = splitColour(rgb(m.CaptionShadowColor));

    const QFont layerFont = captionFont(font, false, false);
    const QFontMetrics layerMetrics(layerFont);
    const int w = layerMetrics.horizontalAdvance(m.Caption);
    const int h = layerMetrics.height();
    const int y = captionTop(m.CaptionPosY, in.faceHeight, h, m.BorderNormal);
    const int x =
        captionLeft(m.CaptionPosX, in.faceWidth, w, m.BorderNormal, n, captionAutoLeft(m, in.pictureWidth));

    QPainter painter(&face.image());
    const auto write = [&](const QFont& f, int ascent, OleColour colour, int at, int top) {
        painter.setFont(f);
        painter.setPen(QColor::fromRgb(oleToPixel(colour)));
        // drawText takes the baseline, so the ascent turns the top of the text into it.
        painter.drawText(QPoint(at, top + ascent), m.Caption);
    };

    // Inner layers must come later, to cover the outer ones where they overlap.
    for (int i = n; i >= 1; --i) {
        const OleColour colour = layerColour(back, shadow, n, i);
        for (const QPoint& offset : layerOffsets(m, i))
            write(layerFont, layerMetrics.ascent(), colour, x + offset.x(), y + offset.y());
    }

    const QFont textFont = captionFont(font, true, font.bold());
    const int ascent = QFontMetrics(textFont).ascent();
    if (outline != 0) {
        // The outline colour as stored with its blue bit set; a system colour translated first.
        const OleColour colour = rgb(m.CaptionBorderColor) | 65536u;
        // The eight neighbours of the text's position, which leave a rim of one pixel once the
        // text covers the middle.
        for (const QPoint& o : {QPoint(1, 0), QPoint(1, 1), QPoint(1, -1), QPoint(-1, 0), QPoint(-1, -1),
                                QPoint(-1, 1), QPoint(0, -1), QPoint(0, 1)})
            write(textFont, ascent, colour, x + o.x(), y + o.y());
    }
    write(textFont, ascent, rgb(in.textColour), x, y);
}

} // namespace stayvex::captionbar
