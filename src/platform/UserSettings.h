#pragma once

#include "platform/SettingsStore.h"

#include <QString>

namespace stayvex {

// The per-user settings of the application "Stayvex", section "Settings":
// where and when the database files were last backed up.
class UserSettings
{
public:
    static QString application() { return QStringLiteral("Stayvex"); }
    static QString section() { return QStringLiteral("Settings"); }

    explicit UserSettings(SettingsStore& store) : m_store(store) {}

    QString BackupPath() const { return m_store.value(QStringLiteral("BackupPath")).toString(); }
    QString BackupDate() const { return m_store.value(QStringLiteral("BackupDate")).toString(); }
    QString BackupTime() const { return m_store.value(QStringLiteral("BackupTime")).toString(); }
    void setBackupPath(const QString& v) { m_store.setValue(QStringLiteral("BackupPath"), v); }
    void setBackupDate(const QString& v) { m_store.setValue(QStringLiteral("BackupDate"), v); }
    void setBackupTime(const QString& v) { m_store.setValue(QStringLiteral("BackupTime"), v); }
    bool save() { return m_store.sync(); }

private:
    SettingsStore& m_store;
};

} // namespace stayvex
