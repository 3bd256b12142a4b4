#include "updater/UrlFileName.h"

namespace stayvex {

QString UrlFileName(const QString& url)
{
    const QString scheme = QStringLiteral("http://");
    if (url.size() < 2 || !url.startsWith(scheme) || url == scheme)
        return {};
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'), url.size() - 2);
    if (slash < 0)
        return {};
    const QString candidate = url.mid(slash + 1);
    // The dot is looked for before the candidate's last character only.
    if (candidate.size() < 2 || candidate.lastIndexOf(QLatin1Char('.'), candidate.size() - 2) < 0)
        return {};
    return candidate;
}

} // namespace stayvex
