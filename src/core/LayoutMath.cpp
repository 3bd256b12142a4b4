/*
 * Works out centring shifts, saved positions and stretch factors from plain numbers, keeping no
 * state. Both ratio functions hand their two axis factors to fontFactor for the font, and
 * centringShift goes through roundToInt32, so a huge or invalid size ends at a limit.
 */
#include "core/LayoutMath.h"

#include "core/RoundHalfEven.h"

#include <algorithm>
#include <limits>

namespace stayvex {

qint32 roundToInt32(double value)
{
    const double rounded = roundHalfEven(value);
    constexpr double kMin = std::numeric_limits<qint32>::min();
    constexpr double kMax = std::numeric_limits<qint32>::max();
    // Negated because every comparison with NaN is false; casting NaN or an out-of-range double to
    // an integer is undefined.
    if (!(rounded >= kMin))
        return std::numeric_limits<qint32>::min(); // also NaN
    if (rounded > kMax)
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(rounded);
}

qint32 centringShift(double currentTwips, double savedTwips)
{
    // Saved 1000 and current 1005 give 1005 - 1002.5 = 2.5, rounded to 2; current 900 gives -50,
    // so 0.
    return LargerOf(roundToInt32(currentTwips - (currentTwips / 2 + savedTwips / 2)), 0);
}

qint16 toSavedPosition(int twips)
{
    return static_cast<qint16>(
        std::clamp<int>(twips, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

float fontFactor(float horizontal, float vertical)
{
    return (horizontal + vertical) / 2.0f;
}

ScaleRatios screenRatios(int screenWidthPixels, int screenHeightPixels)
{
    ScaleRatios r;
    // 1280 by 1024 pixels give 1.25 and about 1.333, hence a font factor near 1.292.
    r.horizontal = static_cast<float>(static_cast<double>(screenWidthPixels) / kDesignWidth);
    r.vertical = static_cast<float>(static_cast<double>(screenHeightPixels) / kDesignHeight);
    r.font = fontFactor(r.horizontal, r.vertical);
    return r;
}

ScaleRatios resizeRatios(qint32 lastWidth, qint32 lastHeight, double width, double height)
{
    ScaleRatios r;
    if (lastWidth != 0)
        r.horizontal = static_cast<float>(width / lastWidth);
    if (lastHeight != 0)
        r.vertical = static_cast<float>(height / lastHeight);
    r.font = fontFactor(r.horizontal, r.vertical);
    return r;
}

} // namespace stayvex
