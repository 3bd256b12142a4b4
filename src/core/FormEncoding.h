#pragma once

#include <QByteArray>
#include <QString>

namespace stayvex {

// One value of a request query, form-encoded on its Windows-1252 bytes: ASCII
// letters, digits, "-", "_", "." and "*" stay, a blank becomes "+", every other
// byte becomes "%" and two upper-case hex digits. A character without a
// Windows-1252 byte counts as '?' ("%3F"). No value can add or change a key.
QString formEncode(const QString& value);

// The bytes the transport posts for a query text: one Windows-1252 byte per
// character, a blank as "+"; nothing else is escaped, because the values were
// form-encoded when the query was built.
QByteArray postBodyBytes(const QString& query);

} // namespace stayvex
