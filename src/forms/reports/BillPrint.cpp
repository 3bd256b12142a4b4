#include "forms/reports/BillPrint.h"

namespace stayvex {

bool printBill(const Services&, const BillPrintout&, QWidget*)
{
    return false;
}

} // namespace stayvex
