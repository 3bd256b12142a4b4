#include "core/Windows1252.h"

#include <array>

namespace stayvex {

namespace {

// Code points of bytes 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[static_cast<size_t>(i)] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

bool hasWindows1252Byte(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

char windows1252Byte(QChar c)
{
    const int b = byteOf(c.unicode());
    return static_cast<char>(b < 0 ? '?' : b);
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(windows1252Byte(c));
    return out;
}

QChar windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char ch : bytes)
        *to++ = windows1252Char(static_cast<unsigned char>(ch));
    return out;
}

} // namespace stayvex
