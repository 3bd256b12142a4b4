#include "captionbar/ButtonPictures.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace stayvex::captionbar {

namespace {

// The glyph of a button inside the rectangle, in the pen's colour.
void drawGlyph(QPainter& p, FaceButton button, const QRect& r)
{
    switch (button) {
    case FaceButton::Close:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case FaceButton::Maximise:
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        break;
    case FaceButton::Minimise:
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        break;
    }
}

// Set 0: a thin glyph on a transparent ground; close in a rounded frame.
QImage thinPicture(FaceButton button, int state)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor colour = state == HoverPicture    ? QColor(200, 0, 0)
                          : state == NormalPicture ? QColor(64, 64, 64)
                                                   : QColor(192, 192, 192);
    QPainter p(&image);
    p.setPen(colour);
    if (button == FaceButton::Close) {
        p.drawRoundedRect(QRect(1, 1, 13, 13), 3, 3);
        drawGlyph(p, button, QRect(5, 5, 6, 6));
    } else {
        drawGlyph(p, button, QRect(3, 3, 10, 10));
    }
    return image;
}

// Sets 1 and 2: an opaque raised, glossy button with a white glyph.
QImage glossyPicture(FaceButton button, int state, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QColor base(90, 100, 115); // slate grey; the disabled picture is the same
    if (state == HoverPicture)
        base = button == FaceButton::Close ? QColor(230, 80, 30) : QColor(40, 100, 220);
    QPainter p(&image);
    const QRect body(0, 0, size.width() - 1, size.height() - 1);
    QLinearGradient gloss(0, 0, 0, size.height());
    gloss.setColorAt(0, base.lighter(170));
    gloss.setColorAt(0.45, base.lighter(115));
    gloss.setColorAt(0.5, base);
    gloss.setColorAt(1, base.darker(130));
    p.setBrush(gloss);
    p.setPen(base.darker(170));
    p.drawRoundedRect(body, 3, 3);
    QPen white(Qt::white);
    white.setWidth(size.height() >= 18 ? 2 : 1);
    p.setPen(white);
    const int side = size.height() / 2 - 1;
    const QRect glyph((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    drawGlyph(p, button, glyph);
    return image;
}

} // namespace

const QImage& buttonPicture(FaceButton button, int index)
{
    static QHash<int, QImage> pictures;
    const int key = static_cast<int>(button) * 100 + index;
    const auto it = pictures.constFind(key);
    if (it != pictures.constEnd())
        return *it;
    const int set = index / 10;
    const int state = index % 10;
    QImage image;
    if (set >= 0 && set <= 2 && state >= HoverPicture && state <= DisabledPicture)
        image = set == 0 ? thinPicture(button, state) : glossyPicture(button, state, pictureSize(index));
    return *pictures.insert(key, image);
}

} // namespace stayvex::captionbar
