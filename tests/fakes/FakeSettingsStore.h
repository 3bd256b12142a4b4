/*
 * Keeps settings in a map in memory that a test can fill and inspect directly; sync() writes
 * nothing, but counts its calls and returns the outcome the test chose.
 */
#pragma once

#include "platform/SettingsStore.h"

#include <QVariantMap>

namespace stayvex::test {

class FakeSettingsStore final : public SettingsStore
{
public:
    QVariant value(const QString& key, const QVariant& fallback) const override
    {
        return values.value(key, fallback);
    }
    void setValue(const QString& key, const QVariant& value) override { values.insert(key, value); }
    bool contains(const QString& key) const override { return values.contains(key); }
    bool sync() override
    {
        ++syncs;
        return syncSucceeds;
    }

    QVariantMap values;
    int syncs = 0;
    bool syncSucceeds = true;
};

} // namespace stayvex::test
