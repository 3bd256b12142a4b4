/*
 * Joins scheme, host and path exactly as given, so any escaping must come before.
 */
#include "core/PageUrl.h"

namespace stayvex {

QString pageUrl(const QString& host, const QString& path)
{
    return QStringLiteral("http://") + host + path;
}

QString securePageUrl(const QString& host, const QString& path)
{
    return QStringLiteral("https://") + host + path;
}

} // namespace stayvex
