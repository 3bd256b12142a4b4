#include "forms/reports/VisitorReportPrint.h"

namespace stayvex {

bool printVisitorReport(const Services&, const VisitorReportPrintout&, QWidget*)
{
    return false;
}

} // namespace stayvex
