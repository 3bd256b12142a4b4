/*
 * Maps a typed character to its Windows-1252 code and blanks the codes that the guest register
 * refuses.
 */
#include "core/CharFilter.h"

#include "core/Windows1252.h"

namespace stayvex {

int keyCodeOf(QChar c)
{
    if (!hasWindows1252Byte(c))
        return kNoWindows1252Code;
    // Without the cast, a byte above 127 could turn negative where char is signed and slip past
    // the refused ranges.
    return static_cast<unsigned char>(windows1252Byte(c));
}

bool refusedKeyCode(int code)
{
    if (code == kNoWindows1252Code)
        return true;
    return (code >= 34 && code <= 37) || code == 39 || code == 42 || code == 47 ||
           (code >= 60 && code <= 64) || code == 92 || code == 94 || code == 96 ||
           (code >= 123 && code <= 159) || (code >= 161 && code <= 255);
}

bool chckchar(int& keyCode)
{
    if (!refusedKeyCode(keyCode))
        return false;
    keyCode = 0;
    return true;
}

} // namespace stayvex
