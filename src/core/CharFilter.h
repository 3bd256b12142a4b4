#pragma once

#include <QChar>
#include <QLatin1String>

namespace stayvex {

// The common key filter of the guest register. Everything the operator types
// there ends up in SQL texts, in the portal's form data and in file names, so a
// fixed set of characters never reaches a box.

inline constexpr QLatin1String kCharacterNotAllowed("This Character Not Allowed.");

// The key code of a character that has no Windows-1252 byte: the portal and the
// scratch files could only carry it as '?', so the filter refuses it.
inline constexpr int kNoWindows1252Code = 0x10000;

// The key code of a typed character: its Windows-1252 byte (0 to 255), or
// kNoWindows1252Code.
int keyCodeOf(QChar c);

// True when the filter refuses the code: 34-37, 39, 42, 47, 60-64, 92, 94, 96,
// 123-159, 161-255 and kNoWindows1252Code. Control codes, 160 and any other
// code outside 0..255 pass.
bool refusedKeyCode(int code);

// Applies the filter in place: a refused code becomes 0 (no key) and the
// result is true, so that the caller shows kCharacterNotAllowed. A code that
// is already 0 passes.
bool chckchar(int& keyCode);

} // namespace stayvex
