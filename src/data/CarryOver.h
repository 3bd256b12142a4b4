#pragma once

#include "core/OldFileLimits.h"
#include "data/OldDatabase.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace stayvex::data {

// Carries an existing installation's four database files (Jet files, or
// SQLite files of this layout) over into a new installation of this system in
// another folder: every table of this system's layout, row by row. Columns
// are matched by name, and a column whose name the old table lacks takes the
// old column at its position when that one has no name of the layout (the
// unnamed spare column of info). Values are carried as they are, the
// scrambled passwords too (login accepts that form); dates become this
// system's date texts, a date kept as text read by the regional date order,
// and a text in a date column that is no date stops the carry-over. The new
// folder must not hold any of the four files: a live installation is never
// overwritten, and a failure leaves none of them behind. What is read of the
// four files is held in memory until the new files are written, so the four
// reads share one limit of memory ("OldFileReaderMegabytes").

struct CarriedTable
{
    QString file;  // e.g. "lodge.dll"
    QString table; // this system's name of the table
    int rows = 0;
    bool inOldFile = true;      // false: the old file lacks it; created empty
    QStringList droppedColumns; // old columns that have no place in the layout
};

struct CarryOverOutcome
{
    bool ok = false;
    QString error;
    OldFileFailure readFailure = OldFileFailure::None; // when an old file could not be read
    QList<CarriedTable> tables;
    QStringList notCarried; // "file: table" of old tables outside the layout
};

// A file that cannot be read (missing, damaged, or past the reader's limits)
// stops the carry-over before anything is created; its error names the file.
// regional: the desktop's regional setting unless a test set another default.
CarryOverOutcome carryOver(const QString& oldFolder, const QString& newFolder,
                           const OldFileLimits& limits = {}, const QLocale& regional = QLocale());

// For each column of the layout, the position of the old column that fills it,
// or -1 when none does.
QList<int> carriedPositions(const QStringList& layoutColumns, const QStringList& oldColumns);

} // namespace stayvex::data
