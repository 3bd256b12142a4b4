#pragma once

#include <QString>
#include <QVariant>

namespace stayvex {

// A flat store of named values: the program's settings file, or the per-user
// settings of the application.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QVariant value(const QString& key, const QVariant& fallback = {}) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual bool contains(const QString& key) const = 0;
    // Writes what was set to lasting storage; false when that failed.
    virtual bool sync() = 0;
};

} // namespace stayvex
