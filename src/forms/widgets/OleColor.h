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

} // namespace stayvex
