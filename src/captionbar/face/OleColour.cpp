/*
 * Splits and joins colour values and resolves OLE colours through a table of system colours. The
 * top byte picks the path in translateColour, and an index that is out of range or unset ends as
 * no colour, which realColour turns into 0.
 */
#include "captionbar/face/OleColour.h"

#include <algorithm>

namespace stayvex::captionbar {

ColourParts splitColour(qint64 value)
{
    // 8405024 splits into 32, 64 and 128. Blue is not reduced mod 256, so a value above 0xFFFFFF
    // gives a blue above 255.
    return {static_cast<int>(value % 256), static_cast<int>((value / 256) % 256),
            static_cast<int>(value / 65536)};
}

OleColour joinColour(int red, int green, int blue)
{
    const auto channel = [](int v) { return static_cast<OleColour>(std::clamp(v, 0, 255)); };
    return channel(red) + 256u * channel(green) + 65536u * channel(blue);
}

OleColour joinColour(const ColourParts& parts)
{
    return joinColour(parts.red, parts.green, parts.blue);
}

void SystemColours::set(int index, OleColour rgb)
{
    if (index >= 0 && index < kCount)
        m_colours[static_cast<size_t>(index)] = rgb & 0xFFFFFFu;
}

std::optional<OleColour> SystemColours::at(int index) const
{
    if (index < 0 || index >= kCount)
        return std::nullopt;
    return m_colours[static_cast<size_t>(index)];
}

std::optional<OleColour> translateColour(OleColour colour, const SystemColours& system)
{
    switch (colour >> 24) {
    case 0x00:
        return colour;
    case 0x02: // an RGB value meant for a palette: without a palette, the RGB value
        return colour & 0xFFFFFFu;
    case 0x80:
        // 0x8000000F looks up index 15.
        return system.at(static_cast<int>(colour & 0xFFFFFFu));
    default:
        return std::nullopt;
    }
}

qint32 realColour(OleColour colour, const SystemColours& system)
{
    return static_cast<qint32>(translateColour(colour, system).value_or(0));
}

} // namespace stayvex::captionbar
