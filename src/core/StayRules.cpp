/*
 * Decides on the dates, durations, rooms and versions the caller passes in, and writes the
 * portal's date and entry texts. No function reads the clock: today and now are parameters, so one
 * operation can use the same day in all its tests. Where a refusal has several tests, the first
 * that fails gives the message.
 */
#include "core/StayRules.h"

#include "core/GuestFields.h"
#include "core/RegisterKeyRules.h"

namespace stayvex {

namespace {

constexpr int kDaysBackAllowed = 2;
constexpr qsizetype kRoomsLimit = 25;
constexpr qsizetype kVersionTextLimit = 18;

} // namespace

bool stayHasExpired(const QDate& localCheckInDate, const QString& durationCell, const QDate& today,
                    int graceDays)
{
    if (!localCheckInDate.isValid())
        return false;
    // Checked in on the 10th for "2" with 1 grace day, the last day is the 13th and the stay has
    // expired on the 14th. The sum is a double so that a fraction in the cell is kept.
    const double lastDay =
        static_cast<double>(localCheckInDate.toJulianDay()) + numberAtStart(durationCell) + graceDays;
    return lastDay < static_cast<double>(today.toJulianDay());
}

QDate earliestStayDate(const QDate& today)
{
    return today.addDays(-kDaysBackAllowed);
}

QString durationRefusal(const QString& durationBox)
{
    return numberAtStart(durationBox) == 0 ? QStringLiteral("Enter Duration properly") : QString();
}

QString checkInDateRefusal(const QDate& checkInDate, const QDate& today)
{
    return checkInDate > today ? QStringLiteral("Invalid Check In Date") : QString();
}

QString checkInWindowRefusal(const QDate& checkInDate, const QDate& today)
{
    // With today the 10th, the 8th, 9th and 10th pass. An invalid date sorts before every valid
    // one and is refused by the lower bound.
    if (checkInDate > today || checkInDate < earliestStayDate(today))
        return QStringLiteral("Invalid Checked_in Date");
    return {};
}

QString checkOutDateRefusal(const QDate& checkOutDate, const QDate& today, const QDate& localCheckInDate)
{
    if (checkOutDate > today)
        return QStringLiteral("Invalid Check Out Date");
    if (checkOutDate < earliestStayDate(today))
        return QStringLiteral("Invalid Checked_out Date");
    // Leaving on the day of arrival passes, since only a later check-in date is refused.
    if (localCheckInDate.isValid() && localCheckInDate > checkOutDate)
        return QStringLiteral("Checked_out Date should be Greater Than Checked_in Date");
    return {};
}

QString editedDurationRefusal(const QString& durationBox)
{
    return numberAtStart(durationBox) == 0 ? QStringLiteral("Enter Duration of Stay Properly") : QString();
}

QString roomTransferRefusal(const QString& oldRoomCaption, const QString& newRoomBox)
{
    if (newRoomBox.isEmpty())
        return QStringLiteral("Enter New Room No.");
    // Old and new room share one limit: 20 and 5 characters pass, 20 and 6 do not.
    if (oldRoomCaption.trimmed().size() + newRoomBox.trimmed().size() > kRoomsLimit)
        return QStringLiteral("Limit Exceeded");
    return {};
}

VersionVerdict versionVerdict(const QString& portalVersion, const QString& versionCaption)
{
    const QString reported = portalVersion.trimmed();
    if (reported.isEmpty())
        return VersionVerdict::LookUp;
    // With a caption ending in "4.7.1", a reported "4.7.2" forces the update. The length test
    // keeps a long text, which can't equal the five-character tail, from doing the same.
    if (reported != versionTail(versionCaption) && reported.size() < kVersionTextLimit)
        return VersionVerdict::ForceUpdate;
    return VersionVerdict::Current;
}

QString paymentNoticePage(const QString& statusWord)
{
    // Blanks around the word are ignored but case counts: "Due" gives no page.
    const QString word = statusWord.trimmed();
    if (word == QLatin1String("due"))
        return QStringLiteral("/payhotel.html");
    if (word == QLatin1String("n1"))
        return QStringLiteral("/note1.html");
    if (word == QLatin1String("n2"))
        return QStringLiteral("/note2.html");
    if (word == QLatin1String("n3"))
        return QStringLiteral("/note3.html");
    return {};
}

QString portalDateText(const QDate& date)
{
    // The C locale fixes the month names: 5 March 2024 becomes "05/Mar/2024".
    return QLocale::c().toString(date, QStringLiteral("dd/MMM/yyyy"));
}

QString entryStamp(const QString& operatorName, const QDateTime& now, const QLocale& locale)
{
    return operatorName + QStringLiteral(", ") + locale.toString(now.date(), QLocale::ShortFormat) +
           QLatin1Char(' ') + longTimeText(now.time(), locale);
}

} // namespace stayvex
