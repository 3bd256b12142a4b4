#include "forms/reports/VisitorReportPrint.h"

#include "data/Sql.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "report/Layouts.h"
#include "report/ScratchReport.h"

namespace stayvex {

namespace {

constexpr int kRoomColumn = 7;
// The list columns printed under the nine headings, in heading order.
constexpr int kPrintedColumns[] = {1, 3, 4, 5, 6, 7, 8, 9, 10};

// The name of the hotel with this code; empty when the installation has none.
// The codes are compared trimmed, as the report form lists them.
QString hotelNameOf(const QString& code)
{
    const data::SqlRows found =
        data::runSql(data::DatabaseId::Lodge,
                     QStringLiteral("select name_of_hotels from hotelName where trim(code) = ? order by id"),
                     {code.trimmed()});
    return found.isEmpty() ? QString() : found.rows.first().value(0).toString();
}

} // namespace

bool printVisitorReport(const Services& services, const VisitorReportPrintout& printout)
{
    if (printout.rows.isEmpty()) {
        services.dialogs->message(QStringLiteral("Record Not Available"));
        return false;
    }

    report::ScratchPrintJob job{
        .layout = &report::layouts::visitorReport(),
        .table = QStringLiteral("detrepo"),
        .columns = {QStringLiteral("Visitor_Name"), QStringLiteral("Phone_No"), QStringLiteral("ID_Type"),
                    QStringLiteral("ID_Card_No"), QStringLiteral("Arrival_Date"),
                    QStringLiteral("Arrival_Time"), QStringLiteral("Room_No"),
                    QStringLiteral("Accompanied_By"), QStringLiteral("Departure_Date"),
                    QStringLiteral("Departure_Time"), QStringLiteral("Hotel_Code")},
        .rows = {},
        .texts = {{QStringLiteral("Label1"), hotelNameOf(printout.hotelCode)},
                  {QStringLiteral("Label11"), printout.searchHeading}},
    };
    // Only complete records are printed: list columns 1 to 11 of each row
    // that has a room number.
    for (const QStringList& row : printout.rows) {
        if (row.value(kRoomColumn).trimmed().isEmpty())
            continue;
        QStringList cells;
        for (int c = 1; c <= 11; ++c)
            cells << row.value(c);
        job.rows << cells;
    }
    for (int i = 0; i < std::ssize(kPrintedColumns); ++i)
        job.texts.insert(QString::fromLatin1(report::layouts::kVisitorReportHeadings[i]),
                         printout.headings.value(kPrintedColumns[i]));

    switch (report::showScratchReport(services, job)) {
    case report::ScratchPrintResult::Shown:
        return true;
    case report::ScratchPrintResult::Failed:
        services.dialogs->message(QStringLiteral("Cannot open Indian Database!!"), {},
                                  Dialogs::Icon::Warning);
        return false;
    case report::ScratchPrintResult::NoRows:
        break;
    }
    return false;
}

} // namespace stayvex
