#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

#include <memory>

namespace stayvex {

// A SettingsStore on QSettings, under one group.
class QtSettingsStore final : public SettingsStore
{
public:
    // An INI file (the program's settings file).
    static std::unique_ptr<QtSettingsStore> iniFile(const QString& path, const QString& group);
    // The user's own settings of an application (the platform's native store).
    static std::unique_ptr<QtSettingsStore> userStore(const QString& application, const QString& group);

    QVariant value(const QString& key, const QVariant& fallback) const override;
    void setValue(const QString& key, const QVariant& value) override;
    bool contains(const QString& key) const override;
    bool sync() override;

private:
    QtSettingsStore(std::unique_ptr<QSettings> settings, QString group);
    QString key(const QString& name) const { return m_group + QLatin1Char('/') + name; }

    std::unique_ptr<QSettings> m_settings;
    QString m_group;
};

} // namespace stayvex
