/*
 * Makes photographs in memory, moves bytes to and from files, and counts the pixels of a printed
 * date. writePhoto() chains the drawing, the encoding and the writing, so the tests need no stored
 * pictures.
 */
#include "support/TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace stayvex::test {

QImage silhouette(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 40, 60));
    p.setPen(Qt::NoPen);
    const int w = size.width();
    const int h = size.height();
    // Shapes scale with the size. At 320 x 240 the head is centred on (160, 84), and the body runs
    // from y 144 to 264, so the bottom edge cuts it off.
    p.drawEllipse(QPointF(w / 2.0, h * 0.35), w * 0.18, h * 0.2);
    p.drawRoundedRect(QRectF(w * 0.2, h * 0.6, w * 0.6, h * 0.5), w * 0.2, w * 0.2);
    return image;
}

QByteArray jpegBytes(const QImage& image, int quality, bool progressive)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return buffer.data();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writePhoto(const QString& path, QSize size)
{
    return writeBytes(path, jpegBytes(silhouette(size), 90));
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int redStampPixels(const QImage& photo)
{
    int red = 0;
    // The limits keep pixelColor() inside pictures smaller than 90 x 18.
    for (int y = 0; y < std::min(photo.height(), 18); ++y) {
        for (int x = 0; x < std::min(photo.width(), 90); ++x) {
            const QColor c = photo.pixelColor(x, y);
            // Loose bounds still count reds that JPEG has shifted. Neither silhouette colour
            // passes: the ground has green 220, the figure red 40.
            if (c.red() > 170 && c.green() < 110 && c.blue() < 110)
                ++red;
        }
    }
    return red;
}

} // namespace stayvex::test
