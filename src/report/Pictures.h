#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace stayvex::report {

// The pictures the printouts carry, drawn by the program itself at four
// times their design size in pixels, so that they print sharp.
namespace pictures {

inline const QString kEmblem = QStringLiteral("emblem"); // the police emblem, 97 x 111 design pixels
inline const QString kLogo = QStringLiteral("logo");     // the bill issuer's logo
inline const QString kRupee = QStringLiteral("rupee");   // the rupee sign, 14 x 17 design pixels

QImage policeEmblem();
QImage issuerLogo();
QImage rupeeSign();

// All of them by name, drawn once per run.
const QHash<QString, QImage>& all();

} // namespace pictures
} // namespace stayvex::report
