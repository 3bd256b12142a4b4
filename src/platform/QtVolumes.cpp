#include "platform/Volumes.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <limits>

#include <sys/statvfs.h>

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
    // Asked of the folder itself, not through the mount table, which a chroot
    // or a container may not list it in.
    struct statvfs volume = {};
    if (::statvfs(QFile::encodeName(at.absoluteFilePath()).constData(), &volume) != 0)
        return 0;
    const quint64 bytes = quint64(volume.f_bavail) * quint64(volume.f_frsize);
    return bytes > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                               : qint64(bytes);
}

} // namespace stayvex
