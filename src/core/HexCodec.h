#pragma once

#include <QString>

namespace stayvex {

// The hex form in which SQL texts travel to the portal's lookup pages and in
// which the pages answer: two upper-case hex digits per Windows-1252 byte.
// A character without a Windows-1252 byte is encoded as '?' ("3F"), never as
// the low byte of its code.
QString HexEncode(const QString& text);

// Reads the text two characters at a time (a last single digit alone); digits
// of either case. A pair that is not a hex number repeats the code before it
// (0 for the first pair), so a damaged answer decodes to something instead of
// failing.
QString HexDecode(const QString& text);

} // namespace stayvex
