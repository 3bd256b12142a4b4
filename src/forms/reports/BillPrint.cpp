/*
 * Turns the texts of the payment form into a printable bill: one row for a scratch table plus the
 * label texts of the layout, handed over together as a single job. Input without due months or a
 * net amount is refused before any job is built. The outcome of the job is reduced to true or
 * false, with a message where the operator needs one.
 */
#include "forms/reports/BillPrint.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "report/Layouts.h"
#include "report/ScratchReport.h"

namespace stayvex {

bool printBill(const Services& services, const BillPrintout& printout)
{
    // Case and outer blanks are ignored for the word, so " nil " is refused like "NIL".
    if (printout.dueMonths.isEmpty() || printout.dueMonths.trimmed().toUpper() == QLatin1String("NIL") ||
        printout.netAmount.trimmed().isEmpty()) {
        services.dialogs->message(QStringLiteral("Print Not Available"));
        return false;
    }

    // Columns and row values are matched by position, so a new column needs its value at the same
    // place in the row.
    const report::ScratchPrintJob job{
        .layout = &report::layouts::bill(),
        .table = QStringLiteral("bill"),
        .columns = {QStringLiteral("Due_Months"), QStringLiteral("Amount"), QStringLiteral("Service_Tax"),
                    QStringLiteral("Net_Amount"), QStringLiteral("Amount_In_Words"), QStringLiteral("MN")},
        .rows = {{printout.dueMonths, printout.amount, printout.serviceTax, printout.netAmount,
                  printout.amountInWords, printout.mn}},
        .texts =
            {
                {QStringLiteral("Ln"), printout.hotelName},
                {QStringLiteral("La1"), printout.hotelAddress},
                {QStringLiteral("Lc"), printout.hotelCode},
                // The bill number ends in the last nine characters of the due
                // months ("Apr-2024 to Jun-2024 " gives "_Jun-2024 ").
                {QStringLiteral("lb"), QStringLiteral("TEMP_") + printout.hotelCode + QLatin1Char('_') +
                                           printout.dueMonths.right(9)},
                {QStringLiteral("Ld"), services.clock->today().toString(QStringLiteral("dd/MM/yyyy"))},
                {QStringLiteral("Lw"), QStringLiteral("In Words : ") + printout.amountInWords},
            },
    };
    // Failed tells the operator why no preview appeared, while NoRows ends in the same false
    // without a message.
    switch (report::showScratchReport(services, job)) {
    case report::ScratchPrintResult::Shown:
        return true;
    case report::ScratchPrintResult::Failed:
        services.dialogs->message(QStringLiteral("Cannot open Database!!"), {}, Dialogs::Icon::Warning);
        return false;
    case report::ScratchPrintResult::NoRows:
        break;
    }
    return false;
}

} // namespace stayvex
