/*
 * Draws the printouts' pictures in code and hands them out by name. Each drawing function makes a
 * transparent image through blank, scales its painter by the same factor and then works in design
 * pixels; all() runs the three of them once and keeps the results for the layouts' image items,
 * which refer to them by key.
 */
#include "report/Pictures.h"

#include "ui/StarPath.h"

#include <QPainter>
#include <QPainterPath>

namespace stayvex::report::pictures {

namespace {

// Gives the pictures spare detail for print: the 97 x 111 emblem is really 388 x 444 pixels. blank
// and each painter's scale must use the same factor, or the drawing would not fill its image.
constexpr int kScale = 4;

QImage blank(int width, int height)
{
    QImage image(width * kScale, height * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage policeEmblem()
{
    QImage image = blank(97, 111);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    const QColor navy(0x1b, 0x2a, 0x6b);
    const QColor gold(0xd4, 0xa0, 0x17);

    // A shield: straight shoulders, curved sides meeting in a point.
    QPainterPath shield;
    // The outline mirrors about x = 48.5, half of the 97 pixel width, which is also the centre of
    // the ring and the star.
    shield.moveTo(6, 8);
    shield.lineTo(91, 8);
    shield.cubicTo(91, 60, 78, 88, 48.5, 106);
    shield.cubicTo(19, 88, 6, 60, 6, 8);
    shield.closeSubpath();
    p.setPen(QPen(gold, 4));
    p.setBrush(navy);
    p.drawPath(shield);

    // A ring with the star of the force inside it.
    p.setPen(QPen(gold, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(48.5, 46), 27, 27);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(starPath({48.5, 46}, 22, 9, 5));

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(gold);
    p.drawText(QRectF(6, 76, 85, 14), Qt::AlignCenter, QStringLiteral("POLICE"));
    return image;
}

QImage issuerLogo()
{
    // 3081 x 662 twips on the bill: 205 x 44 pixels.
    QImage image = blank(205, 44);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    const QColor blue(0x0b, 0x4f, 0x9c);
    const QColor orange(0xf0, 0x8a, 0x1c);

    // A mark of two crossing strokes, then the name.
    p.setPen(QPen(blue, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(22, 38));
    p.setPen(QPen(orange, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 6), QPointF(22, 38));

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(blue);
    p.drawText(QRectF(46, 0, 159, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VARNEX"));
    font.setPixelSize(10);
    font.setBold(false);
    p.setFont(font);
    p.setPen(orange);
    p.drawText(QRectF(47, 30, 158, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("I N D I A"));
    return image;
}

QImage rupeeSign()
{
    QImage image = blank(14, 17);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::black);
    // U+20B9 is the Indian rupee sign, so the font used here has to contain it.
    p.drawText(QRectF(0, 0, 14, 17), Qt::AlignCenter, QString(QChar(0x20B9)));
    return image;
}

// The pictures are drawn on the first call, which must come after the application object exists
// because drawing text needs Qt's fonts.
const QHash<QString, QImage>& all()
{
    static const QHash<QString, QImage> pictures{
        {kEmblem, policeEmblem()}, {kLogo, issuerLogo()}, {kRupee, rupeeSign()}};
    return pictures;
}

} // namespace stayvex::report::pictures
