#pragma once

#include <QString>

namespace stayvex {

// The file name at the end of an "http://" address, or "" when the address
// names no file: the part after the last "/" (the address's last character is
// never taken for it), provided that part has a "." before its last
// character. An address of a host alone ("http://a.b") gives the host.
QString UrlFileName(const QString& url);

} // namespace stayvex
