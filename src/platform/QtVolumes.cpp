#include "platform/Volumes.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace stayvex {

QList<Volume> QtVolumes::mounted() const
{
    QList<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid())
            continue;
        Volume v;
        v.rootPath = storage.rootPath();
        v.displayName = storage.displayName();
        v.ready = storage.isReady();
        volumes << v;
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}

qint64 QtVolumes::freeBytes(const QString& path) const
{
    // The nearest folder that exists holds what is still to be written.
    QFileInfo at(path);
    while (!at.exists()) {
        const QString parent = at.absolutePath();
        if (parent == at.absoluteFilePath())
            return 0;
        at = QFileInfo(parent);
    }
    const QStorageInfo storage(at.absoluteFilePath());
    return storage.isValid() && storage.isReady() ? std::max<qint64>(storage.bytesAvailable(), 0) : 0;
}

} // namespace stayvex
