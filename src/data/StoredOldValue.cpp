/*
 * Converts values from an old file to the form the new columns hold. storedValue chooses by the
 * column's date flag and the value's type, and sends text for a date column to oldDateText, which
 * tries the ISO pattern before the slashed one. A time in such a text is checked and then dropped.
 */
#include "data/StoredOldValue.h"

#include "core/GuestFields.h"

#include <QDateTime>
#include <QRegularExpression>

namespace stayvex::data {

namespace {

// A text without a time passes. Missing seconds count as 0, and "13:05 PM" or "0:30 AM" is
// refused, since a 12-hour clock runs from 1 to 12.
bool validTime(const QRegularExpressionMatch& m, bool twelveHour)
{
    if (m.captured(QStringLiteral("h")).isEmpty())
        return true;
    const int h = m.captured(QStringLiteral("h")).toInt();
    const int min = m.captured(QStringLiteral("m")).toInt();
    const int s = m.captured(QStringLiteral("s")).toInt();
    return min <= 59 && s <= 59 && (twelveHour ? h >= 1 && h <= 12 : h <= 23);
}

} // namespace

QDate oldDateText(const QString& text)
{
    static const QRegularExpression slashed(QStringLiteral(
        R"(^\s*(?<a>\d{1,2})/(?<b>\d{1,2})/(?<y>\d{4})(?:\s+(?<h>\d{1,2}):(?<m>\d{2})(?::(?<s>\d{2}))?\s*(?<ap>[AaPp][Mm])?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(?<y>\d{4})-(?<a>\d{2})-(?<b>\d{2})(?:[ T](?<h>\d{2}):(?<m>\d{2})(?::(?<s>\d{2}))?)?\s*$)"));
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        if (!validTime(m, false))
            return {};
        return QDate(m.captured(QStringLiteral("y")).toInt(), m.captured(QStringLiteral("a")).toInt(),
                     m.captured(QStringLiteral("b")).toInt());
    }
    const QRegularExpressionMatch m = slashed.match(text);
    const bool twelveHour = !m.captured(QStringLiteral("ap")).isEmpty();
    if (!m.hasMatch() || !validTime(m, twelveHour))
        return {};
    const int y = m.captured(QStringLiteral("y")).toInt();
    const int a = m.captured(QStringLiteral("a")).toInt();
    const int b = m.captured(QStringLiteral("b")).toInt();
    // "03/04/2020" alone is 3 April, with "10:30:00 AM" it is 4 March. "12/25/2020" alone has no
    // month 25, so it falls back to 25 December.
    const QDate dayFirst(y, b, a);
    const QDate monthFirst(y, a, b);
    if (twelveHour)
        return monthFirst.isValid() ? monthFirst : dayFirst;
    return dayFirst.isValid() ? dayFirst : monthFirst;
}

QVariant storedValue(const QVariant& value, const ColumnDef& target)
{
    if (target.isDate && value.typeId() == QMetaType::QString) {
        const QDate date = oldDateText(value.toString());
        // Text that gives no date is kept as it was, so the old entry is not lost.
        return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : value;
    }
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime at = value.toDateTime();
    if (target.isDate)
        return at.date().toString(Qt::ISODate);
    if (at.date() == QDate(1899, 12, 30))
        return longTimeText(at.time());
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace stayvex::data
