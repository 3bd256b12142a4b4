#include "core/HexCodec.h"

#include "core/Windows1252.h"

namespace stayvex {

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString HexEncode(const QString& text)
{
    return QString::fromLatin1(toWindows1252(text).toHex().toUpper());
}

QString HexDecode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2 + 1);
    int previous = 0;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        int code = hexDigit(text.at(i));
        if (code >= 0 && i + 1 < text.size()) {
            const int low = hexDigit(text.at(i + 1));
            code = low >= 0 ? code * 16 + low : -1;
        }
        if (code < 0)
            code = previous;
        bytes.append(static_cast<char>(code));
        previous = code;
    }
    return fromWindows1252(bytes);
}

} // namespace stayvex
