#pragma once

#include <QtGlobal>

namespace stayvex {

// Arithmetic of keeping a form's controls centred and of stretching a form to
// the screen. Sizes and positions are twips.

// b when a < b, else a.
inline qint32 LargerOf(qint32 a, qint32 b)
{
    return a < b ? b : a;
}

// How far a form's top-level controls move when the form has grown from the
// saved size to the current one: half the growth, a half to the even
// neighbour, never negative (a smaller form keeps the saved positions).
qint32 centringShift(double currentTwips, double savedTwips);

// A position saved in a layout snapshot: a signed 16-bit number, clamped.
qint16 toSavedPosition(int twips);

// A value rounded to a whole number, a half to the even neighbour, clamped to
// the signed 32-bit range.
qint32 roundToInt32(double value);

// The factors by which a form is stretched.
struct ScaleRatios
{
    float horizontal = 1.0f;
    float vertical = 1.0f;
    float font = 1.0f; // the mean of the two
};

// The width and height in pixels that the stretched forms were designed for.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// From the design size to a screen of this many pixels.
ScaleRatios screenRatios(int screenWidthPixels, int screenHeightPixels);

// From the last stored form size to the current one (twips). A ratio whose
// last size is 0 has no meaning and stays 1.
ScaleRatios resizeRatios(qint32 lastWidth, qint32 lastHeight, double width, double height);

// The mean of two ratios in single precision.
float fontFactor(float horizontal, float vertical);

} // namespace stayvex
