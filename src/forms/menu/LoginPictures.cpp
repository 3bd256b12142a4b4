#include "forms/menu/LoginPictures.h"

#include "ui/StarPath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace stayvex {

namespace {

const QColor kNavy(12, 36, 74);
const QColor kDeepBlue(24, 62, 118);
const QColor kGold(214, 170, 64);

} // namespace

QPixmap loginBackground(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));

    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, kNavy);
    sky.setColorAt(0.55, kDeepBlue);
    sky.setColorAt(1.0, kNavy.darker(115));
    p.fillRect(r, sky);

    // A soft light behind the emblem and a few faint diagonal bands, so the
    // face is not a flat colour.
    QRadialGradient glow(QPointF(r.width() * 0.16, r.height() * 0.52), r.width() * 0.35);
    glow.setColorAt(0.0, QColor(255, 255, 255, 46));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QPainterPath band;
        const double x = r.width() * (0.42 + 0.15 * i);
        band.moveTo(x, 0);
        band.lineTo(x + r.width() * 0.07, 0);
        band.lineTo(x - r.width() * 0.18, r.height());
        band.lineTo(x - r.width() * 0.25, r.height());
        band.closeSubpath();
        p.fillPath(band, QColor(255, 255, 255, 9));
    }

    // Gold rules under the heading and along the foot.
    p.fillRect(QRectF(r.width() * 0.5, r.height() * 0.215, r.width() * 0.46, 1.5), kGold);
    p.fillRect(QRectF(0, r.height() - 3, r.width(), 3), kGold);
    return pixmap;
}

QPixmap policeEmblem(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    // A shield: straight shoulders, curved sides meeting in a point.
    QPainterPath shield;
    shield.moveTo(w * 0.5, h * 0.03);
    shield.cubicTo(w * 0.68, h * 0.10, w * 0.84, h * 0.10, w * 0.96, h * 0.08);
    shield.cubicTo(w * 0.97, h * 0.52, w * 0.86, h * 0.80, w * 0.5, h * 0.97);
    shield.cubicTo(w * 0.14, h * 0.80, w * 0.03, h * 0.52, w * 0.04, h * 0.08);
    shield.cubicTo(w * 0.16, h * 0.10, w * 0.32, h * 0.10, w * 0.5, h * 0.03);
    shield.closeSubpath();

    QLinearGradient metal(QPointF(0, 0), QPointF(0, h));
    metal.setColorAt(0.0, kGold.lighter(130));
    metal.setColorAt(1.0, kGold.darker(130));
    p.fillPath(shield, metal);

    QTransform inset;
    inset.translate(w * 0.5, h * 0.5);
    inset.scale(0.86, 0.88);
    inset.translate(-w * 0.5, -h * 0.5);
    const QPainterPath inner = inset.map(shield);
    QLinearGradient field(QPointF(0, 0), QPointF(0, h));
    field.setColorAt(0.0, kDeepBlue.lighter(120));
    field.setColorAt(1.0, kNavy);
    p.fillPath(inner, field);

    const double starSize = std::min(w, h) * 0.26;
    p.fillPath(starPath(QPointF(w * 0.5, h * 0.40), starSize, starSize * 0.42), kGold.lighter(115));

    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(8, static_cast<int>(h * 0.11)));
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(font);
    p.setPen(QColor(245, 235, 205));
    p.drawText(QRectF(0, h * 0.62, w, h * 0.14), Qt::AlignCenter, QStringLiteral("POLICE"));
    return pixmap;
}

} // namespace stayvex
