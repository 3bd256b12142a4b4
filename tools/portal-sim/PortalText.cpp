/*
 * Converts text between the client's bytes, the database's UTF-8 and QString.
 */
#include "PortalText.h"

#include "core/Windows1252.h"

namespace portalsim {

QString fromClientBytes(const std::string& bytes)
{
    // fromRawData() does not copy, so bytes must outlive the conversion.
    return stayvex::fromWindows1252(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toClientBytes(const QString& text)
{
    std::string bytes(static_cast<size_t>(text.size()), '\0');
    stayvex::writeWindows1252(text, bytes.data());
    return bytes;
}

QString fromUtf8(const char* text)
{
    // SQLite gives a null pointer for NULL, which becomes an empty text here.
    return text ? QString::fromUtf8(text) : QString();
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace portalsim
