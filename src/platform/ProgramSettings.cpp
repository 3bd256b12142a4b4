/*
 * Looks up each setting in the store when it is asked for and caches nothing, so a changed store
 * shows at the next call. Texts are trimmed; numbers are parsed and checked against a range, and
 * one that fails gives the shipped value instead of the nearest limit.
 */
#include "platform/ProgramSettings.h"

namespace stayvex {

// The shipped text stands in for a missing key only: a key that is present but blank gives an
// empty string.
QString ProgramSettings::text(const char* key, const char* shipped) const
{
    return m_store.value(QString::fromLatin1(key), QString::fromLatin1(shipped)).toString().trimmed();
}

QString ProgramSettings::PaymentServerHost() const
{
    return text("PaymentServerHost", "payment.stayvex.in");
}
QString ProgramSettings::BackupReportHost() const
{
    return text("BackupReportHost", "backup.stayvex.in");
}
QString ProgramSettings::VendorWebHost() const
{
    return text("VendorWebHost", "www.stayvex.in");
}
QString ProgramSettings::UpdateSignerKey() const
{
    return text("UpdateSignerKey", "");
}
QString ProgramSettings::InfoPageHost() const
{
    return text("InfoPageHost", "info.stayvex.in");
}
QString ProgramSettings::PayOnlineUrl() const
{
    return text("PayOnlineUrl", "https://payment.stayvex.in/paynow.html");
}
QString ProgramSettings::ForeignersPortalHost() const
{
    return text("ForeignersPortalHost", "indianfrro.gov.in");
}
QString ProgramSettings::TimeServerHost() const
{
    return text("TimeServerHost", "time.stayvex.in");
}
QString ProgramSettings::AppStoreUrl() const
{
    return text("AppStoreUrl", "https://play.google.com/store/apps/details?id=in.stayvex.korvale");
}
QString ProgramSettings::MaintenanceCode() const
{
    return text("MaintenanceCode", "6071");
}

quint8 ProgramSettings::ScrambleKey() const
{
    bool ok = false;
    const int v = m_store.value(QStringLiteral("ScrambleKey"), 75).toInt(&ok);
    // The range is checked before the cast, which would turn 256 into 0; here 256 gives 75.
    return static_cast<quint8>(ok && v >= 0 && v <= 255 ? v : 75);
}

int ProgramSettings::RequestTimeoutSeconds() const
{
    bool ok = false;
    const int v = m_store.value(QStringLiteral("RequestTimeoutSeconds"), 30).toInt(&ok);
    return ok && v > 0 ? v : 30;
}

int ProgramSettings::MaxPortalAnswerMegabytes() const
{
    // Far above the largest list a hotel has: 32,000 guests take about 10 MiB.
    bool ok = false;
    const int v = m_store.value(QStringLiteral("MaxPortalAnswerMegabytes"), 64).toInt(&ok);
    // 1024 is still accepted; 1025 gives 64.
    return ok && v > 0 && v <= 1024 ? v : 64;
}

// Accepts 1 up to and including most. With most at 86,400, a stored 90,000 gives the shipped
// number, not 86,400.
int ProgramSettings::positive(const char* key, int shipped, int most) const
{
    bool ok = false;
    const int v = m_store.value(QString::fromLatin1(key), shipped).toInt(&ok);
    return ok && v > 0 && v <= most ? v : shipped;
}

OldFileLimits ProgramSettings::OldFileReaderLimits() const
{
    // A default-made OldFileLimits holds the shipped limits, so they are not repeated here.
    const OldFileLimits shipped;
    return {positive("OldFileReaderMegabytes", shipped.megabytes, 1 << 20),
            positive("OldFileReaderSeconds", shipped.seconds, 24 * 3600)};
}

} // namespace stayvex
