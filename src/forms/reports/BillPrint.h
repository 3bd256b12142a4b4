#pragma once

#include <QString>

namespace stayvex {

struct Services;

// What the payment form hands to its "Print Bill": its hotel labels and its
// payment boxes as they stand (trailing blanks of the reply included).
struct BillPrintout
{
    QString hotelCode = {};     // lhc
    QString hotelName = {};     // Lha
    QString hotelAddress = {};  // la
    QString dueMonths = {};     // Text2
    QString amount = {};        // Text3, the amount as the portal sent it
    QString serviceTax = {};    // Text4
    QString netAmount = {};     // Text5, the rounded amount that the words spell
    QString amountInWords = {}; // Text7
    QString mn = {};            // Text8
};

// Prints the bill: "Print Not Available" when the due months are empty or
// "NIL", or when there is no net amount (the amount did not read as one);
// otherwise the one row of the scratch table bill is written and the
// layout BILL shows it in the modeless preview window, numbered and dated
// today. The amount cell prints the net amount, the figure the words say.
// Returns true when the preview was shown.
bool printBill(const Services& services, const BillPrintout& printout);

} // namespace stayvex
