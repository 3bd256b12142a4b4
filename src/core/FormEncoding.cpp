/*
 * Escapes single values for a request query and turns the finished query into the bytes to post.
 */
#include "core/FormEncoding.h"

#include "core/Windows1252.h"

namespace stayvex {

namespace {

bool staysAsItIs(unsigned char b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
           b == '_' || b == '.' || b == '*';
}

} // namespace

QString formEncode(const QString& value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString out;
    // Room for the worst case, three characters per byte.
    out.reserve(value.size() * 3);
    for (const char ch : toWindows1252(value)) {
        const auto b = static_cast<unsigned char>(ch);
        if (staysAsItIs(b)) {
            out.append(QChar(b));
        } else if (b == ' ') {
            out.append(QLatin1Char('+'));
        } else {
            // The unsigned byte keeps both table indexes within 0 to 15: "&" is 0x26 and becomes
            // "%26".
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(kDigits[b >> 4]));
            out.append(QLatin1Char(kDigits[b & 0x0F]));
        }
    }
    return out;
}

QByteArray postBodyBytes(const QString& query)
{
    QByteArray bytes = toWindows1252(query);
    // A plus sign inside a value is already "%2B" here, so it can't be mistaken for a blank.
    bytes.replace(' ', '+');
    return bytes;
}

} // namespace stayvex
