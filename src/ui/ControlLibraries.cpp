#include "ui/ControlLibraries.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>

namespace stayvex {

namespace {

QString& folderSetting()
{
    static QString folder;
    return folder;
}

bool declares(const QJsonObject& metaData, const QString& className)
{
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(StayvexControlLibrary_iid))
        return false;
    const QJsonArray classes =
        metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Classes")).toArray();
    for (const QJsonValue& c : classes) {
        // Class names are matched as the system's registered names are: without regard to case.
        if (c.toString().compare(className, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The library of the folder that declares the class. A loaded library stays
// loaded for the rest of the run: its controls may live as long.
ControlLibrary* libraryFor(const QString& folder, const QString& className)
{
    static QHash<QString, ControlLibrary*> found;
    const QString key = folder + QLatin1Char('\n') + className.toLower();
    if (ControlLibrary* library = found.value(key))
        return library;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!QLibrary::isLibrary(path))
            continue;
        QPluginLoader loader(path);
        if (!declares(loader.metaData(), className))
            continue;
        if (auto* library = qobject_cast<ControlLibrary*>(loader.instance())) {
            found.insert(key, library);
            return library;
        }
    }
    return nullptr;
}

} // namespace

QString controlLibraryFolder()
{
    if (!folderSetting().isEmpty())
        return folderSetting();
    return QCoreApplication::applicationDirPath();
}

void setControlLibraryFolder(const QString& folder)
{
    folderSetting() = folder;
}

QWidget* createLibraryControl(const QString& className, const StoredProperties& stored, QWidget* parent)
{
    ControlLibrary* library = libraryFor(controlLibraryFolder(), className);
    return library ? library->createControl(className, stored, parent) : nullptr;
}

} // namespace stayvex
