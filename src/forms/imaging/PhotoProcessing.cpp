/*
 * Works out the size of a guest photo and makes the scaled picture with its red stamp; the size
 * from scaledPhotoSize() is meant to be passed on to stampedPhoto().
 */
#include "forms/imaging/PhotoProcessing.h"

#include "ui/Twips.h"

#include <QDate>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace stayvex {

namespace {

// Where the stamp is printed, in twips from the top-left corner.
constexpr int kStampOffsetTwips = 10;

int sidePixels(double twips)
{
    // A very narrow picture would come out with no width at all: 1 by 1000 gives 2 twips, which is
    // lifted to one pixel here.
    return std::max(1, twipsToPixels(static_cast<int>(std::lround(twips))));
}

} // namespace

QSize scaledPhotoSize(QSize picture)
{
    if (picture.isEmpty())
        return {};
    const double w = picture.width();
    const double h = picture.height();
    // A picture of 640 by 480 gives 2400 and 1800 twips, so 160 by 120 pixels.
    if (w > h)
        return {sidePixels(kPhotoLongerSideTwips), sidePixels(h / w * kPhotoLongerSideTwips)};
    return {sidePixels(w / h * kPhotoLongerSideTwips), sidePixels(kPhotoLongerSideTwips)};
}

QImage stampedPhoto(const QImage& picture, QSize size, const QString& stamp, const QFont& font)
{
    QImage out = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.setPen(QColor(255, 0, 0));
    p.setFont(font);
    const int at = twipsToPixels(kStampOffsetTwips);
    p.drawText(QRect(at, at, out.width() - at, out.height() - at), Qt::AlignLeft | Qt::AlignTop, stamp);
    return out;
}

QString photoStampText(const QDate& day)
{
    return QLocale::system().toString(day, QLocale::ShortFormat);
}

} // namespace stayvex
