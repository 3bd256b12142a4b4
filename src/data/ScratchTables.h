#pragma once

#include "data/Sql.h"

#include <QList>
#include <QStringList>

namespace stayvex::data {

// The scratch tables of svrchk.mdb that the printouts are bound to (repo,
// detrepo, bill): emptied and filled anew for every print.

// Empties the table and writes the rows into the named columns, in order, in
// one transaction: either the table holds exactly these rows afterwards, or
// it is as it was. False (with the reason) when a statement failed.
bool refillScratchTable(const QString& table, const QStringList& columns, const QList<QStringList>& rows,
                        QString* error = nullptr);

// Every row of the table in the order it was written.
SqlRows readScratchTable(const QString& table);

} // namespace stayvex::data
