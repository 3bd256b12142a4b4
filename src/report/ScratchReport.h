#pragma once

#include "report/ReportLayout.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace stayvex {
struct Services;
}

namespace stayvex::report {

// A printout bound to a scratch table of svrchk.mdb: the rows to write and
// the label texts of this print.
struct ScratchPrintJob
{
    const ReportLayout* layout = nullptr;
    QString table;
    QStringList columns;     // the table's columns that the rows fill, in order
    QList<QStringList> rows; // in print order
    QHash<QString, QString> texts = {};
};

enum class ScratchPrintResult
{
    Shown,
    NoRows, // the table holds no row after the fill: nothing is shown
    Failed, // emptying, filling or reading the table failed: nothing is shown
};

// Empties the table, writes the rows, reads the table back in the order it
// was filled and shows the layout bound to it in the print preview. The
// preview is the report runtime's window, not the asking form's: it stays
// open when that form closes.
ScratchPrintResult showScratchReport(const Services& services, const ScratchPrintJob& job);

} // namespace stayvex::report
