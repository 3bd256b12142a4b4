#pragma once

#include <QString>

namespace stayvex {

// A value as an SQL string literal for the portal's SQL texts: in single
// quotes, each single quote inside doubled, so that the page receives one
// complete statement whatever the operator typed. Every value that goes into a
// portal SQL text passes through here.
QString sqlLiteral(const QString& value);

} // namespace stayvex
