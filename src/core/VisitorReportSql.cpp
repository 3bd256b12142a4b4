/*
 * Assembles the select statements and the heading of the visitor report as plain text; it runs no
 * query itself. Both statement builders take the table from the server and end with the hotel code
 * condition, so a result stays within one hotel. Dates in statements and heading alike go through
 * reportDateText, so both show a day in the same form.
 */
#include "core/VisitorReportSql.h"

#include "core/SqlLiteral.h"

#include <QLocale>

namespace stayvex {

namespace {

QString table(ReportServer server)
{
    return server == ReportServer::Main ? QStringLiteral("gdata") : QStringLiteral("info");
}

QString dateColumn(ReportDateColumn column)
{
    return column == ReportDateColumn::CheckIn ? QStringLiteral("Check_In_Date")
                                               : QStringLiteral("Check_Out_Date");
}

// 5 March 2024 becomes '3/05/2024' for the main server and #3/05/2024# for the backup. The text
// between the # marks is digits and slashes, so it needs no escaping.
QString dateValue(ReportServer server, const QDate& date)
{
    const QString text = reportDateText(date);
    return server == ReportServer::Main ? sqlLiteral(text) : QLatin1Char('#') + text + QLatin1Char('#');
}

} // namespace

// An invalid date gives an empty text, so callers must pass valid ones.
QString reportDateText(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("M/dd/yyyy"));
}

QString visitorReportDateSql(ReportServer server, ReportDateColumn column, const QDate& from, const QDate& to,
                             const QString& hotelCode)
{
    return QStringLiteral("Select * From ") + table(server) + QStringLiteral(" Where ") + dateColumn(column) +
           QStringLiteral(" between ") + dateValue(server, from) + QStringLiteral(" and ") +
           dateValue(server, to) + QStringLiteral(" and hcode=") + sqlLiteral(hotelCode.trimmed());
}

QString visitorReportTextSql(ReportServer server, ReportTextColumn column, const QString& searchText,
                             const QString& hotelCode)
{
    const QString compared =
        column == ReportTextColumn::Name ? QStringLiteral("name") : QStringLiteral("ICard_No");
    // The text is trimmed before the % is added: "Ra " becomes 'Ra%', where a kept blank would
    // have to occur in the name too.
    return QStringLiteral("Select * From ") + table(server) + QStringLiteral(" Where ") + compared +
           QStringLiteral(" like ") + sqlLiteral(searchText.trimmed() + QLatin1Char('%')) +
           QStringLiteral(" and hcode=") + sqlLiteral(hotelCode.trimmed());
}

QString visitorReportHeading(ReportDateColumn column, const QDate& from, const QDate& to)
{
    const QString start = column == ReportDateColumn::CheckIn ? QStringLiteral("Checked In Records from ")
                                                              : QStringLiteral("Checked Out Records from ");
    return start + reportDateText(from) + QStringLiteral(" To ") + reportDateText(to);
}

} // namespace stayvex
