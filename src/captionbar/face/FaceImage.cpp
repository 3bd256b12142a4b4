/*
 * Holds the face as a 32-bit image and draws single pixels, lines and stretched copies into it
 * without smoothing. Float coordinates are first rounded to whole pixels, and colours are
 * converted to the image's pixel format on the way in and back on the way out. Whatever falls
 * outside the image is dropped, so callers may draw past its edges. A width or height of 0 or less
 * leaves a null image, on which drawing does nothing.
 */
#include "captionbar/face/FaceImage.h"

#include "core/RoundHalfEven.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace stayvex::captionbar {

int toPixelCoordinate(float value)
{
    const double rounded = roundHalfEven(static_cast<double>(value));
    // Far outside any face: kept in a range that the line stepping cannot overflow.
    constexpr double kLimit = 1 << 28;
    return static_cast<int>(std::clamp(rounded, -kLimit, kLimit));
}

FaceImage::FaceImage(int width, int height)
{
    reset(width, height, 0);
}

void FaceImage::reset(int width, int height, OleColour rgb)
{
    if (width <= 0 || height <= 0) {
        m_image = QImage();
        return;
    }
    // An image of the right size is kept and only filled again.
    if (m_image.width() != width || m_image.height() != height)
        m_image = QImage(width, height, QImage::Format_RGB32);
    fill(rgb);
}

void FaceImage::fill(OleColour rgb)
{
    if (!m_image.isNull())
        m_image.fill(oleToPixel(rgb));
}

void FaceImage::put(int x, int y, QRgb value)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    // Relies on the 32-bit format chosen in reset, where one pixel is one QRgb.
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = value;
}

void FaceImage::pixel(int x, int y, OleColour rgb)
{
    put(x, y, oleToPixel(rgb));
}

OleColour FaceImage::colourAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return 0;
    const QRgb p = m_image.pixel(x, y);
    return joinColour(qRed(p), qGreen(p), qBlue(p));
}

void FaceImage::segment(float x1, float y1, float x2, float y2, OleColour rgb)
{
    if (m_image.isNull())
        return;
    const QRgb value = oleToPixel(rgb);
    int x = toPixelCoordinate(x1);
    int y = toPixelCoordinate(y1);
    const int xEnd = toPixelCoordinate(x2);
    const int yEnd = toPixelCoordinate(y2);

    if (y == yEnd) {
        // A row: from the start up to, not including, the end, either way.
        if (y < 0 || y >= m_image.height() || x == xEnd)
            return;
        // From 5 to 8 this paints 5, 6 and 7; from 8 to 5 it paints 8, 7 and 6. Equal ends paint
        // nothing.
        const int from = x < xEnd ? x : xEnd + 1;
        const int to = x < xEnd ? xEnd - 1 : x;
        // Clipped once here, as this loop writes without the check in put. A row wholly outside
        // ends with left greater than right.
        const int left = std::max(from, 0);
        const int right = std::min(to, m_image.width() - 1);
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int i = left; i <= right; ++i)
            line[i] = value;
        return;
    }

    // Any other direction: Bresenham's steps from the start, the end left out.
    const int dx = std::abs(xEnd - x);
    const int dy = -std::abs(yEnd - y);
    const int sx = x < xEnd ? 1 : -1;
    const int sy = y < yEnd ? 1 : -1;
    int error = dx + dy;
    // From (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    while (x != xEnd || y != yEnd) {
        put(x, y, value);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void FaceImage::stretchCopy(int destX, int destY, int destWidth, int destHeight, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight)
{
    if (m_image.isNull() || destWidth <= 0 || destHeight <= 0 || sourceWidth == 0 || sourceHeight == 0)
        return;
    // Sampled first, written after: source and destination may overlap.
    const QImage before = m_image.copy();
    // A negative size reads backwards from the source position, which is itself the first pixel
    // read, and so mirrors the copy.
    const int stepX = sourceWidth < 0 ? -1 : 1;
    const int stepY = sourceHeight < 0 ? -1 : 1;
    const int spanX = std::abs(sourceWidth);
    const int spanY = std::abs(sourceHeight);
    for (int row = 0; row < destHeight; ++row) {
        // Picks one source row without blending: 2 rows stretched to 4 are read as 0, 0, 1, 1. The
        // product is taken in 64 bits so that it can't overflow.
        const int sy = sourceY + stepY * static_cast<int>(static_cast<qint64>(row) * spanY / destHeight);
        if (sy < 0 || sy >= before.height())
            continue;
        const auto* source = reinterpret_cast<const QRgb*>(before.constScanLine(sy));
        for (int col = 0; col < destWidth; ++col) {
            const int sx = sourceX + stepX * static_cast<int>(static_cast<qint64>(col) * spanX / destWidth);
            // A source pixel outside the image leaves its destination pixel as it was.
            if (sx < 0 || sx >= before.width())
                continue;
            put(destX + col, destY + row, source[sx]);
        }
    }
}

} // namespace stayvex::captionbar
