#pragma once

#include <QString>

namespace stayvex {

// The login admits an operator only under his own name, not a role, the
// hotel's name or a company's. Both texts are compared upper-cased and without
// their leading and trailing blanks (only the blank character counts).
// Returns true when the name must be refused.
bool operatorNameRefused(const QString& name, const QString& banner);

// The text without leading and trailing blanks; tabs and other white space stay.
QString trimBlanks(const QString& text);

} // namespace stayvex
