#pragma once

#include <QString>

namespace stayvex {

// The address of a page on a host: scheme + "://" + host + path. The path
// begins with "/" and may carry its "?" query. Hosts may carry ":port".
QString pageUrl(const QString& host, const QString& path);       // "http://"
QString securePageUrl(const QString& host, const QString& path); // "https://"

} // namespace stayvex
