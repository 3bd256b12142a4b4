#pragma once

#include "captionbar/face/OleColour.h"

#include <QImage>

namespace stayvex::captionbar {

// The face's off-screen image and its drawing rules. A segment is 1 pixel
// wide and paints its start point but not its end point; its end points are
// single-precision numbers that go to whole pixels rounded half to even.
// Whatever falls outside the image is dropped.
class FaceImage
{
public:
    FaceImage() = default;
    FaceImage(int width, int height);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage& image() const { return m_image; }
    QImage& image() { return m_image; }

    // The image made this size, every pixel in the colour.
    void reset(int width, int height, OleColour rgb);
    void fill(OleColour rgb);

    void segment(float x1, float y1, float x2, float y2, OleColour rgb);
    void pixel(int x, int y, OleColour rgb);
    // The colour of a pixel as an RGB value; 0 outside the image.
    OleColour colourAt(int x, int y) const;

    // A copy of the image onto itself: the source rectangle stretched to the
    // destination. A negative source height reads the source upward from
    // sourceY (row sourceY first), so the copy lies upside down. A copy with
    // an empty destination or source does nothing.
    void stretchCopy(int destX, int destY, int destWidth, int destHeight, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight);

private:
    void put(int x, int y, QRgb pixel);
    QImage m_image;
};

// A single-precision coordinate as a whole pixel, half to even.
int toPixelCoordinate(float value);

} // namespace stayvex::captionbar
