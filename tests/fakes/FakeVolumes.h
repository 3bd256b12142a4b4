#pragma once

#include "platform/Volumes.h"

namespace stayvex::test {

// Volumes as the test lists them; by default only the root.
class FakeVolumes final : public Volumes
{
public:
    QList<Volume> mounted() const override { return volumes; }
    qint64 freeBytes(const QString&) const override { return free; }
    QList<Volume> volumes{{QStringLiteral("/"), QStringLiteral("root"), true}};
    qint64 free = qint64(1) << 40;
};

} // namespace stayvex::test
