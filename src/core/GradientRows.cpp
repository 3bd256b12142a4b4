#include "core/GradientRows.h"

#include "core/RoundHalfEven.h"

#include <limits>

namespace stayvex {

namespace {

// Rounded, a half to the even neighbour, into the signed 32-bit range.
qint32 roundToInt32(double value)
{
    const double rounded = roundHalfEven(value);
    if (rounded >= static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(rounded);
}

} // namespace

int gradientChannel(int top, int bottom, int i, int h)
{
    // C++ integer division truncates toward zero, which keeps a falling
    // channel nearer the top colour.
    return top + (i * (bottom - top)) / h;
}

std::vector<quint32> gradientRowColours(quint32 topColour, quint32 bottomColour, int h)
{
    std::vector<quint32> rows;
    if (h < 1)
        return rows;
    const int r1 = static_cast<int>(topColour & 0xFF);
    const int g1 = static_cast<int>((topColour >> 8) & 0xFF);
    const int b1 = static_cast<int>((topColour >> 16) & 0xFF);
    const int r2 = static_cast<int>(bottomColour & 0xFF);
    const int g2 = static_cast<int>((bottomColour >> 8) & 0xFF);
    const int b2 = static_cast<int>((bottomColour >> 16) & 0xFF);
    rows.reserve(static_cast<std::size_t>(h) + 1);
    for (int i = 0; i <= h; ++i) {
        const auto r = static_cast<quint32>(gradientChannel(r1, r2, i, h));
        const auto g = static_cast<quint32>(gradientChannel(g1, g2, i, h));
        const auto b = static_cast<quint32>(gradientChannel(b1, b2, i, h));
        rows.push_back(r * 65536u + g * 256u + b);
    }
    return rows;
}

GradientSize backgroundSizeFor(const GradientSize& client, float margin)
{
    // The margin is single precision; the products are taken in double, as a
    // single times a 32-bit integer is.
    const double m = margin;
    return {roundToInt32(m * client.width + client.width), roundToInt32(m * client.height + client.height)};
}

bool backgroundNeedsRedraw(const GradientSize& client, const GradientSize& background, float margin)
{
    if (background.width < client.width || background.height < client.height)
        return true;
    const double keep = 1.0 - 2.0 * static_cast<double>(margin);
    return client.width < roundToInt32(keep * background.width) ||
           client.height < roundToInt32(keep * background.height);
}

} // namespace stayvex
