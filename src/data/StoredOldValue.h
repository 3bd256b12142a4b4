#pragma once

#include "data/Schema.h"

#include <QDate>
#include <QLocale>
#include <QVariant>

#include <optional>

namespace stayvex::data {

// Which comes first in a date whose day and month are both numbers.
enum class DateOrder
{
    DayFirst,
    MonthFirst
};

// The order of the regional short-date format (day before month in
// "dd/MM/yyyy", month before day in "M/d/yyyy" and in a year-first
// "yyyy/MM/dd").
DateOrder shortDateOrder(const QLocale& regional);

// The date of a text that an older release wrote into a date column, read as
// the old database engine converted text by the regional setting: a day, a
// month (a number or an English month name) and a year of four or two
// digits (two: 1930 to 2029), parted by "/", "-" or "." alike, or a year of
// four digits first ("2020-12-25"); a time of day may follow. A text that is
// a date in only one order is that date; one that reads both ways
// ("3/05/2020") is read in the given order. Invalid for any other text.
QDate oldDateText(const QString& text, DateOrder order);

// A value read from an old file as this system stores it in the column: a Jet
// date as an ISO date in a date column, a Jet time of day (a date on day zero,
// 30 December 1899) as the register's time text in the regional long time
// format, another date and time as "yyyy-MM-dd HH:mm:ss"; a date text (see
// oldDateText, in the regional order) as an ISO date in a date column, blank
// text there as it is; everything else as it is. Nullopt for a text in a
// date column that is no date: stored as it is, the program would read the
// row as one without a date.
std::optional<QVariant> storedValue(const QVariant& value, const ColumnDef& target,
                                    const QLocale& regional = QLocale());

} // namespace stayvex::data
