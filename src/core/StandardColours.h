#pragma once

#include <QtGlobal>

// OLE colours, as the designer wrote them into the forms and the caption bar
// stores them: &H00BBGGRR, red in the low byte, blue in the third. Header-only
// and of Qt Core alone, so that the caption bar's face may use it without
// linking anything of the program.

namespace stayvex {

// An RGB value as an opaque 32-bit pixel #AARRGGBB (Qt's QRgb); the top byte
// of the OLE value does not count.
inline constexpr quint32 oleToPixel(quint32 ole)
{
    return 0xFF000000u | ((ole & 0xFFu) << 16) | (ole & 0xFF00u) | ((ole >> 16) & 0xFFu);
}

// Marks "no colour given: keep the platform's".
inline constexpr quint32 kNoColour = 0xFFFFFFFFu;

// The designer's standard colours, one name for each value: a channel at
// full (0xFF), its dark shade (0xC0), and at half (0x80) the web's names.
namespace ole {
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kRed = 0x000000FF;
inline constexpr quint32 kDarkRed = 0x000000C0;
inline constexpr quint32 kMaroon = 0x00000080;
inline constexpr quint32 kOrange = 0x000080FF;
inline constexpr quint32 kYellow = 0x0000FFFF;
inline constexpr quint32 kLightYellow = 0x00C0FFFF;
inline constexpr quint32 kPaleYellow = 0x0080FFFF;
inline constexpr quint32 kLime = 0x0000FF00;
inline constexpr quint32 kDarkGreen = 0x0000C000;
inline constexpr quint32 kGreen = 0x00008000;
inline constexpr quint32 kCyan = 0x00FFFF00;
inline constexpr quint32 kDarkCyan = 0x00C0C000;
inline constexpr quint32 kTeal = 0x00808000;
inline constexpr quint32 kBlue = 0x00FF0000;
inline constexpr quint32 kDarkBlue = 0x00C00000;
inline constexpr quint32 kNavy = 0x00800000;
inline constexpr quint32 kMidnightBlue = 0x00400000;
inline constexpr quint32 kPurple = 0x00800080;
} // namespace ole

} // namespace stayvex
