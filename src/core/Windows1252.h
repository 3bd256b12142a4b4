#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace stayvex {

// Text that reaches the portal, the hex codec and the scratch files travels as
// Windows-1252 bytes. A character without a Windows-1252 byte becomes '?',
// never the low byte of its code (U+0927 must not turn into an apostrophe).
// The five bytes that Windows-1252 leaves undefined map to the C1 controls of
// the same value, so every byte value survives a round trip.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
// The bytes of text written to out, which holds text.size() bytes (one byte
// a character, always).
void writeWindows1252(QStringView text, char* out);

// The character of one byte.
QChar windows1252Char(unsigned char byte);

// The byte of one character, or '?' when it has none.
char windows1252Byte(QChar c);
// True when the character has a Windows-1252 byte.
bool hasWindows1252Byte(QChar c);

} // namespace stayvex
