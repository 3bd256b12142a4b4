/*
 * Writes text as two hex digits per Windows-1252 byte and reads it back, with a fallback for pairs
 * that aren't hex.
 */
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
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const QByteArray bytes = toWindows1252(text);
    QString out(bytes.size() * 2, Qt::Uninitialized);
    QChar* to = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *to++ = QChar(kDigits[u >> 4]);
        *to++ = QChar(kDigits[u & 15]);
    }
    return out;
}

QString HexDecode(const QString& text)
{
    // One pass, each character written straight into its place.
    const qsizetype size = text.size();
    // Rounded up, because a single digit left at the end still yields a character: "414" gives "A"
    // and then code 4.
    QString out((size + 1) / 2, Qt::Uninitialized);
    const QChar* from = text.constData();
    QChar* to = out.data();
    int previous = 0;
    for (qsizetype i = 0; i < size; i += 2) {
        int code = hexDigit(from[i]);
        if (code >= 0 && i + 1 < size) {
            const int low = hexDigit(from[i + 1]);
            code = low >= 0 ? code * 16 + low : -1;
        }
        // A pair with a non-hex character repeats the code before it, or 0 at the start, so the
        // output length depends on the input length alone. "41G142" gives "AAB".
        if (code < 0)
            code = previous;
        *to++ = windows1252Char(static_cast<unsigned char>(code));
        previous = code;
    }
    return out;
}

} // namespace stayvex
