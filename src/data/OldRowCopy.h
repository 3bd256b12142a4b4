#pragma once

#include "data/OldFileHandOver.h"
#include "data/Schema.h"

#include <QList>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>

namespace stayvex::data {

// Appends an old table's rows to a table of this system, inside a transaction
// the caller has opened on db and commits or rolls back: the layout's column c
// takes the old row's value at positions[c] (nothing where it is -1), as
// storedValue stores it by the regional setting. The statement is prepared
// once and each row converted only as it is written, so the rows are never
// held twice. Stops at the first failure; a value that cannot be stored (a
// text in a date column that is no date) names its row and itself.
bool appendOldRows(const QSqlDatabase& db, const TableDef& table, const OldTable& old,
                   const QList<int>& positions, const QLocale& regional, QString* error);

} // namespace stayvex::data
