#include "core/PhotoKey.h"

#include <QDir>
#include <QFileInfo>

namespace stayvex {

QString photoKey(const QString& idType, const QString& idOrCompany, const QString& guestName)
{
    if (idType == kCorporateType)
        return idOrCompany.trimmed() + QLatin1Char('_') + guestName.trimmed();
    return idOrCompany.trimmed();
}

PhotoPath photoFilePath(const QString& picFolder, const QString& key)
{
    PhotoPath result;
    if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')) || key.contains(QChar(0)) ||
        key.contains(QLatin1String(".."))) {
        result.refusal = kPhotoKeyNotAllowed;
        return result;
    }
    const QString folder = QDir::cleanPath(QDir(picFolder).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + key + QLatin1String(".jpg"));
    if (QFileInfo(path).absolutePath() != folder) {
        result.refusal = kPhotoKeyNotAllowed;
        return result;
    }
    result.path = path;
    return result;
}

} // namespace stayvex
