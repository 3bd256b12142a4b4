#pragma once

#include "platform/Volumes.h"

namespace stayvex::test {

// Volumes as the test lists them; by default only the root.
class FakeVolumes final : public Volumes
{
public:
    QList<Volume> mounted() const override { return volumes; }
    QList<Volume> volumes{{QStringLiteral("/"), QStringLiteral("root"), true}};
};

} // namespace stayvex::test
