#pragma once

#include <QDate>
#include <QDateTime>
#include <QLatin1String>
#include <QLocale>
#include <QString>

namespace stayvex {

// The guest register's rules on dates, durations, rooms, the program version
// and the payment status. They only decide; the register shows the refusal
// and acts. A refusal is the message text, empty when the value passes.

// Grace days after a booked stay before it counts as expired: the check-in
// block and its notice, and leaving the register.
inline constexpr int kCheckInGraceDays = 3;
inline constexpr int kLeavingGraceDays = 1;

// A stay has expired when the guest's local check-in date plus the number the
// list's "Duration" cell begins with (fractions count) plus the grace days
// lies strictly before today. Without a local check-in date it never has.
bool stayHasExpired(const QDate& localCheckInDate, const QString& durationCell, const QDate& today,
                    int graceDays);

// The earliest day a check-in or check-out may be dated: the day before
// yesterday.
QDate earliestStayDate(const QDate& today);

// The duration box of the guest fields: a box that begins with no number, or
// with 0, is refused ("Enter Duration properly"); negative numbers pass.
QString durationRefusal(const QString& durationBox);
// The first date test of the check-in: no date after today.
QString checkInDateRefusal(const QDate& checkInDate, const QDate& today);
// The check-in date window just before the request: today, yesterday or the
// day before.
QString checkInWindowRefusal(const QDate& checkInDate, const QDate& today);
// The check-out date: not after today, not before the day before yesterday,
// and not before the guest's local check-in date when there is one.
QString checkOutDateRefusal(const QDate& checkOutDate, const QDate& today, const QDate& localCheckInDate);

// The Edit Duration panel's box ("Enter Duration of Stay Properly").
QString editedDurationRefusal(const QString& durationBox);
// The Transfer Room panel: a new room must be typed, and the trimmed old and
// new rooms together may hold at most 25 characters.
QString roomTransferRefusal(const QString& oldRoomCaption, const QString& newRoomBox);

// What the refresh does with the version the portal reported.
enum class VersionVerdict
{
    LookUp,      // not known yet: ask the portal, reload the list this time
    Current,     // equal, or a text of 18 characters or more: reload the list
    ForceUpdate, // different: start the updater, leave the list as it is
};
VersionVerdict versionVerdict(const QString& portalVersion, const QString& versionCaption);

// The notice page on the payment host for a status word ("due", "n1", "n2",
// "n3", compared trimmed and exactly); empty for every other word.
QString paymentNoticePage(const QString& statusWord);

// Dates in the portal's keys: "dd/MMM/yyyy" with English month names
// whatever the machine's language.
QString portalDateText(const QDate& date);
// Who entered or closed a record: the operator, ", " and the date and time as
// the system writes them (short date, a blank, long time).
QString entryStamp(const QString& operatorName, const QDateTime& now,
                   const QLocale& locale = QLocale::system());

} // namespace stayvex
