#pragma once

#include <QDate>
#include <QString>

namespace stayvex {

// The SQL texts of the visitor report, sent whole to the report page of the
// main server (table gdata) or of the backup report server (table info).
// Dates are written month first as "M/dd/yyyy" (3/05/2024), whatever the
// desktop's locale, because that is how both pages read them; the backup
// server takes them as #...# date literals, the main server as quoted texts.
// The hotel code and the search text are trimmed and quoted with every single
// quote doubled.

enum class ReportServer
{
    Main,
    Backup
};

// The date a date search runs on.
enum class ReportDateColumn
{
    CheckIn,
    CheckOut
};

// What a text search compares with the beginning of its text.
enum class ReportTextColumn
{
    Name,
    IdCard
};

// "M/dd/yyyy" in any locale.
QString reportDateText(const QDate& date);

// Guests of the hotel checked in (or out) from the first to the last day,
// both included.
QString visitorReportDateSql(ReportServer server, ReportDateColumn column, const QDate& from, const QDate& to,
                             const QString& hotelCode);

// Guests of the hotel whose name (or ID card number) begins with the text; an
// empty text matches every guest of the hotel.
QString visitorReportTextSql(ReportServer server, ReportTextColumn column, const QString& searchText,
                             const QString& hotelCode);

// The heading of a date search's result: "Checked In Records from 3/05/2024
// To 3/12/2024".
QString visitorReportHeading(ReportDateColumn column, const QDate& from, const QDate& to);

} // namespace stayvex
