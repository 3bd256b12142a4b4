#include "platform/Volumes.h"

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

} // namespace stayvex
