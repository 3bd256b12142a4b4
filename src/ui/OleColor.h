#pragma once

#include <QColor>

namespace stayvex {

// Colours in the forms' tables are written as the designer gave them: OLE
// colour values &H00BBGGRR (blue in the high byte, red in the low byte).
inline QColor oleColor(quint32 ole)
{
    return QColor(static_cast<int>(ole & 0xFF), static_cast<int>((ole >> 8) & 0xFF),
                  static_cast<int>((ole >> 16) & 0xFF));
}

// Marks "no colour given: keep the platform's".
inline constexpr quint32 kNoColor = 0xFFFFFFFFu;

// The plain colours the forms' tables share, as OLE values.
namespace ole {
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kRed = 0x000000FF;
inline constexpr quint32 kYellow = 0x0000FFFF;
} // namespace ole

} // namespace stayvex
