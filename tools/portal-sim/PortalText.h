#pragma once

#include <QString>

#include <string>

namespace portalsim {

// The client speaks Windows-1252 bytes; the database holds UTF-8.
QString fromClientBytes(const std::string& bytes);
std::string toClientBytes(const QString& text);
QString fromUtf8(const char* text);
std::string toUtf8(const QString& text);

// Text for an HTML body, with the markup characters escaped.
QString htmlEscaped(const QString& text);

} // namespace portalsim
