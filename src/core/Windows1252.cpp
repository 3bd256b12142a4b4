#include "core/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

char byteOrQuestionMark(char16_t u)
{
    const int b = byteOf(u);
    return static_cast<char>(b < 0 ? '?' : b);
}

// True when one of the eight bytes lies in 0x80..0x9F (bit 7 set, bits 6
// and 5 clear), the only bytes whose character is not their Latin-1 one.
bool hasHighControl(std::uint64_t word)
{
    return (word & ~(word << 1) & ~(word << 2) & 0x8080808080808080ULL) != 0;
}

} // namespace

bool hasWindows1252Byte(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

char windows1252Byte(QChar c)
{
    return byteOrQuestionMark(c.unicode());
}

void writeWindows1252(QStringView text, char* out)
{
    const char16_t* from = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Four characters at a time while they are ASCII.
    for (; i + 4 <= size; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, from + i, sizeof word);
        if (word & 0xFF80FF80FF80FF80ULL)
            for (int k = 0; k < 4; ++k)
                out[i + k] = byteOrQuestionMark(from[i + k]);
        else
            for (int k = 0; k < 4; ++k)
                out[i + k] = static_cast<char>(from[i + k]);
    }
    for (; i < size; ++i)
        out[i] = byteOrQuestionMark(from[i]);
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    writeWindows1252(text, out.data());
    return out;
}

QChar windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
}

QString fromWindows1252(const QByteArray& bytes)
{
    // Latin-1 is every byte but 0x80..0x9F; those few are put right after,
    // eight bytes looked at in one step.
    QString out = QString::fromLatin1(bytes);
    const qsizetype size = bytes.size();
    const char* from = bytes.constData();
    QChar* to = nullptr;
    for (qsizetype i = 0; i < size;) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, from + i, sizeof word);
            if (!hasHighControl(word)) {
                i += 8;
                continue;
            }
        }
        const qsizetype end = std::min(size, i + 8);
        for (; i < end; ++i) {
            const auto b = static_cast<unsigned char>(from[i]);
            if (b >= 0x80 && b < 0xA0) {
                if (!to)
                    to = out.data();
                to[i] = QChar(kHighControls[b - 0x80]);
            }
        }
    }
    return out;
}

} // namespace stayvex
