#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

namespace stayvex {

// The longer side of a processed guest photo: 2400 twips, 160 pixels.
inline constexpr int kPhotoLongerSideTwips = 2400;

// The size in pixels of a picture scaled so that its longer side is 2400
// twips (a square one: both sides), the aspect ratio kept; never below one
// pixel a side. A picture without pixels gives an empty size.
QSize scaledPhotoSize(QSize picture);

// The picture stretched to the size and stamped with the text in red at the
// top-left corner, 10 twips in, in the given font.
QImage stampedPhoto(const QImage& picture, QSize size, const QString& stamp, const QFont& font);

// The date stamp: the day in the system's short date format.
QString photoStampText(const QDate& day);

} // namespace stayvex
