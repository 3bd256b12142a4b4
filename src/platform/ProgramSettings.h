#pragma once

#include "core/OldFileLimits.h"
#include "platform/SettingsStore.h"

#include <QString>

namespace stayvex {

// The program's own settings (the file "Stayvex.ini" in the program folder,
// group "Program"), read through typed accessors. A key that is missing gives
// the value the program ships with.
class ProgramSettings
{
public:
    static QString fileName() { return QStringLiteral("Stayvex.ini"); }
    static QString group() { return QStringLiteral("Program"); }

    explicit ProgramSettings(const SettingsStore& store) : m_store(store) {}

    QString PaymentServerHost() const;
    QString BackupReportHost() const;
    QString VendorWebHost() const;
    // The public key (64 hexadecimal digits) whose signature an update package
    // must carry; none ships with the program, so nothing is installed until
    // one is configured.
    QString UpdateSignerKey() const;
    QString InfoPageHost() const;
    QString PayOnlineUrl() const;
    QString ForeignersPortalHost() const;
    QString TimeServerHost() const; // host, optionally with ":port"
    QString AppStoreUrl() const;    // the store page of the mobile app, opened from the login form
    QString MaintenanceCode() const;
    quint8 ScrambleKey() const; // the one-byte key of the scrambled password form
    int RequestTimeoutSeconds() const;
    int MaxPortalAnswerMegabytes() const; // a larger answer fails the request
    // The limits of the reader of old database files ("OldFileReaderMegabytes",
    // "OldFileReaderSeconds").
    OldFileLimits OldFileReaderLimits() const;

private:
    int positive(const char* key, int shipped, int most) const;
    QString text(const char* key, const char* shipped) const;

    const SettingsStore& m_store;
};

} // namespace stayvex
