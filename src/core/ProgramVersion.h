#pragma once

#include <QString>

namespace stayvex {

// The release of this program, shown on the login form as "Version : 4.7.1".
inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 7;
inline constexpr int kVersionRevision = 1;

// Major, minor and revision joined by ".".
inline QString programVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

} // namespace stayvex
