/*
 * Loads plugin files through Qt and remembers each outcome by file name, failures too, so asking
 * again for a file gives the same root or error without a new attempt.
 */
#include "platform/PluginModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

namespace stayvex {

QObject* loadModuleRoot(const QString& file, QString* error)
{
    struct Loaded
    {
        QObject* root = nullptr;
        QString error;
    };
    static QHash<QString, Loaded> loaded;
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        Loaded entry;
        // Owned by the application object, so the loader outlives this call.
        auto* loader = new QPluginLoader(file, QCoreApplication::instance());
        entry.root = loader->instance();
        if (!entry.root)
            entry.error = loader->errorString();
        it = loaded.insert(file, entry);
    }
    // After a success this clears the caller's text.
    if (error)
        *error = it->error;
    return it->root;
}

QString moduleBesideProgram(const QString& fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

} // namespace stayvex
