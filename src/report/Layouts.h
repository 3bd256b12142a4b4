#pragma once

#include "report/ReportLayout.h"

namespace stayvex::report::layouts {

// The program's printouts. Each is declared as a table in its own file; the
// items whose texts are set at print time are named here.

// srepoI, "Check In Report": the guest register's checked-in list, bound to
// the scratch table repo. Run-time text: Label1 (hotel name).
const ReportLayout& checkInReport();

// srepo5new: the visitor report form's list, bound to detrepo. Run-time
// texts: Label1 (hotel name), Label11 (the search's heading) and the column
// headings Label3, Label7, Label5, Label6, Label9, Label8, Label2, Label4,
// Label10 (from the list's headings 1 and 3 to 10).
const ReportLayout& visitorReport();
inline const char* const kVisitorReportHeadings[] = {"Label3", "Label7", "Label5", "Label6", "Label9",
                                                     "Label8", "Label2", "Label4", "Label10"};

// BILL, "Bill of Supply": the payment form's bill, bound to the one row of
// bill. Run-time texts: Ln (hotel name), La1 (address), Lc (hotel code), lb
// (bill number), Ld (date), Lw ("In Words : " and the words).
const ReportLayout& bill();

} // namespace stayvex::report::layouts
