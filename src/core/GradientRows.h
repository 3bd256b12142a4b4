#pragma once

#include <QtGlobal>

#include <vector>

namespace stayvex {

// The arithmetic of the main menu's gradient background: the colour of each
// row, how large the cached background is made and when it must be made
// again. Kept apart from the widget so that it can be checked number by
// number.

struct GradientSize
{
    int width = 0;
    int height = 0;

    bool operator==(const GradientSize&) const = default;
};

// The growth margins of the cached background: none before the first drawing,
// generous while the window is being dragged or sized, small afterwards.
inline constexpr float kMarginAtStart = 0.0f;
inline constexpr float kMarginWhileSizing = 0.15f;
inline constexpr float kMarginAfterSizing = 0.02f;

// One channel of row i of a gradient of h steps: top + i * (bottom - top) / h,
// the division truncating toward zero. h must be at least 1.
int gradientChannel(int top, int bottom, int i, int h);

// The pixel values 0xRRGGBB of rows 0..h (h + 1 values) from the OLE colour
// topColour to bottomColour (&H00BBGGRR; the high byte is ignored, so a system
// colour is taken by its low 24 bits). Empty when h < 1.
std::vector<quint32> gradientRowColours(quint32 topColour, quint32 bottomColour, int h);

// The size of a cached background for a client area: the client size grown
// by the margin.
GradientSize backgroundSizeFor(const GradientSize& client, float margin);

// True when the cached background no longer covers the client area, or the
// client area has shrunk below (1 - 2 * margin) of it.
bool backgroundNeedsRedraw(const GradientSize& client, const GradientSize& background, float margin);

} // namespace stayvex
