#include "PortalText.h"

#include "core/Windows1252.h"

namespace portalsim {

QString fromClientBytes(const std::string& bytes)
{
    return stayvex::fromWindows1252(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toClientBytes(const QString& text)
{
    const QByteArray bytes = stayvex::toWindows1252(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString fromUtf8(const char* text)
{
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
