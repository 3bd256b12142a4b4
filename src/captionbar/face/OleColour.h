#pragma once

#include "core/StandardColours.h"

#include <QtGlobal>

#include <array>
#include <optional>

namespace stayvex::captionbar {

// An OLE colour: an RGB value (red in the low byte, then green, then blue) or,
// with the top bit set, the index of a system colour.
using OleColour = quint32;

inline constexpr OleColour kSystemFace = 0x8000000Fu;       // the 3-D face colour
inline constexpr OleColour kSystemButtonText = 0x80000012u; // the button text colour

struct ColourParts
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const ColourParts&) const = default;
};

// red = value mod 256, green = (value \ 256) mod 256, blue = value \ 65536.
ColourParts splitColour(qint64 value);
// red + 256 x green + 65536 x blue, each channel first clamped to 0..255.
OleColour joinColour(int red, int green, int blue);
OleColour joinColour(const ColourParts& parts);
// The desktop's current colours for the system colour indexes 0..30; an
// index without a colour does not translate.
class SystemColours
{
public:
    static constexpr int kCount = 31;
    void set(int index, OleColour rgb);
    std::optional<OleColour> at(int index) const;

private:
    std::array<std::optional<OleColour>, kCount> m_colours{};
};

// Translates an OLE colour to RGB: an RGB value comes back unchanged, a system
// colour index as the desktop's colour for it; anything else does not
// translate (no palette is used).
std::optional<OleColour> translateColour(OleColour colour, const SystemColours& system);
// The same, 0 (black) where the colour does not translate.
qint32 realColour(OleColour colour, const SystemColours& system);

} // namespace stayvex::captionbar
