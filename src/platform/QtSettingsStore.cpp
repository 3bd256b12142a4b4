/*
 * Hands each call to an owned QSettings under a key made of group and name: "Program" and
 * "ScrambleKey" give "Program/ScrambleKey".
 */
#include "platform/QtSettingsStore.h"

namespace stayvex {

QtSettingsStore::QtSettingsStore(std::unique_ptr<QSettings> settings, QString group)
    : m_settings(std::move(settings)), m_group(std::move(group))
{
}

std::unique_ptr<QtSettingsStore> QtSettingsStore::iniFile(const QString& path, const QString& group)
{
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<QtSettingsStore>(
        new QtSettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat), group));
}

std::unique_ptr<QtSettingsStore> QtSettingsStore::userStore(const QString& application, const QString& group)
{
    // The application's name serves as the organization's name too, and both decide where the
    // native store lies.
    return std::unique_ptr<QtSettingsStore>(new QtSettingsStore(
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, application, application),
        group));
}

QVariant QtSettingsStore::value(const QString& name, const QVariant& fallback) const
{
    return m_settings->value(key(name), fallback);
}

void QtSettingsStore::setValue(const QString& name, const QVariant& v)
{
    m_settings->setValue(key(name), v);
}

bool QtSettingsStore::contains(const QString& name) const
{
    return m_settings->contains(key(name));
}

bool QtSettingsStore::sync()
{
    // QSettings::sync() returns nothing, so the outcome is read from the status after it.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace stayvex
