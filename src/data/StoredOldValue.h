#pragma once

#include "data/Schema.h"

#include <QVariant>

namespace stayvex::data {

// A value read from an old file as this system stores it in the column: a Jet
// date as an ISO date in a date column, a Jet time of day (a date on day zero,
// 30 December 1899) as the register's time text, another date and time as
// "yyyy-MM-dd HH:mm:ss"; a date that an older release kept as text (see
// oldDateText) as an ISO date in a date column; everything else as it is.
QVariant storedValue(const QVariant& value, const ColumnDef& target);

// The date of a text that an older release wrote into a date column: the date
// pickers' "dd/MM/yyyy" ("25/12/2020"), or the system's short date and long
// time once the report form had made the short date "M/dd/yyyy" ("12/25/2020
// 10:30:00 AM"). A text with a 12-hour time reads month first, one without
// day first; each falls back to the other order where its own gives no date.
// An ISO date, with or without a time, is read too. Invalid for any other text.
QDate oldDateText(const QString& text);

} // namespace stayvex::data
