/*
 * Names guests' photo files, turns the names into paths inside one folder and clears away what
 * interrupted writes left there. A key from photoKey goes to photoFilePath, and its caller must
 * look at ok() before using the path.
 */
#include "core/PhotoKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    const QString trimmed = key.trimmed();
    if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')) || key.contains(QChar(0)) ||
        trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("..")) {
        result.refusal = kPhotoKeyNotAllowed;
        return result;
    }
    const QString folder = QDir::cleanPath(QDir(picFolder).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + key + QLatin1String(".jpg"));
    // Both sides are absolute and cleaned, so a plain text comparison shows whether the file sits
    // directly in the folder.
    if (QFileInfo(path).absolutePath() != folder) {
        result.refusal = kPhotoKeyNotAllowed;
        return result;
    }
    result.path = path;
    return result;
}

bool isPhotoLeftover(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.jpg\\.[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

int removePhotoLeftovers(const QString& picFolder)
{
    const QDir folder(picFolder);
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        // A copy still being written can bear such a name, so call this while no photo is being
        // saved. A file that cannot be removed is skipped and not counted.
        if (isPhotoLeftover(name) && QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace stayvex
