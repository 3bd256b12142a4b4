#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace stayvex {

struct Services;

// What the visitor report form hands to its "Print Preview": the list as it
// stands and the search that filled it.
struct VisitorReportPrintout
{
    // The hotel code of the search that filled the list. The printout names
    // this hotel, whatever the code combo shows when Print is pressed.
    QString hotelCode = {};
    // The heading of the last search (Text2), printed under the hotel name;
    // empty after a text search.
    QString searchHeading = {};
    // The list's twelve column headings, 0 "ID" to 11 "HCode".
    QStringList headings = {};
    // The list's rows in list order, each its twelve cells as the list holds
    // them (0 ID, 1 Name, 2 Phone No., 3 Type of ID Card, 4 ID Card No.,
    // 5 Date of Arrival, 6 Time of Arrival, 7 Room No., 8 Accompanied by,
    // 9 Departure Date, 10 Departure Time, 11 HCode).
    QList<QStringList> rows = {};
};

// Prints the visitor report list: "Record Not Available" for an empty list;
// otherwise the rows with a room number go to the scratch table detrepo, in
// list order, and the report srepo5new shows them in the modeless preview
// window. Rows without a room number are not printed; when no row has one,
// nothing is shown. Returns true when the preview was shown.
bool printVisitorReport(const Services& services, const VisitorReportPrintout& printout);

} // namespace stayvex
