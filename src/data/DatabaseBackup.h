#pragma once

#include "data/FileSwap.h"
#include "data/Schema.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace stayvex::data {

// Copying the database files out of the program folder and back in, without
// ever leaving a half-written or foreign file in place of a live one.

// The files that are backed up and restored, in this order; svrchk.mdb (hosts,
// installation switches, scratch tables) is never among them.
const std::vector<DatabaseId>& backedUpDatabases();

// True when the file is an SQLite database that holds every table of the
// layout with at least the layout's columns. The file is only read.
bool isDatabaseOfLayout(const QString& path, const DatabaseFileDef& layout, QString* error = nullptr);

// Copies a database file as one consistent snapshot (SQLite's online backup,
// so a file open on a shared connection is copied whole, never mid-write).
// The copy is written beside the target under a staging name, flushed to the
// disk and then renamed over the target, so a failed copy leaves an existing
// target as it was.
bool copyDatabaseFile(const QString& source, const QString& target, QString* error = nullptr);

// The names of the files that are backed up, in order.
QStringList backedUpFileNames();

struct BackupOutcome
{
    QStringList copied;  // file names that were replaced, in order
    QStringList failed;  // file names that could not be copied
    QStringList reasons; // one per failed file
    bool succeeded() const { return failed.isEmpty(); }
};

// Copies the backed-up files of the program folder into the destination
// folder under their own names, each replacing a file of that name there.
// Every file that can be copied is: a file missing in the program folder, or
// one that cannot be read, is reported and leaves its namesake in the
// destination alone. The copies are staged and then swapped in as one set,
// so a failed or interrupted backup never replaces a part of them.
BackupOutcome backupDatabases(const QString& programFolder, const QString& destination,
                              const SwapStepHook& afterRename = {});

struct RestoreOutcome
{
    bool succeeded = false;
    QString failedFile; // the file name the failure concerns, when known
    QString reason;
    QStringList restored; // file names that were replaced
    QStringList unopened; // database files the program could not open afterwards
};

// Restores the backed-up files from the source folder into the program folder:
// lodge.dll and winsyst.dll must be there, offlinedata.mdb is taken when
// present. Every file is first checked to be a database of this system and
// staged beside its live file; only then are the shared connections closed
// (releaseOthers runs first, for connections held outside the shared ones)
// and the live files swapped for the staged ones as one set. A failed check,
// copy or swap leaves the live files as they were. Afterwards the connections
// are opened again as at start-up, whatever was restored; unopened lists the
// files that stay closed.
RestoreOutcome restoreDatabases(const QString& programFolder, const QString& source,
                                const std::function<void()>& releaseOthers = {},
                                const SwapStepHook& afterRename = {});

// Ends a backup or restore of the folder that a crash left half done, so that
// its database files are one set again. Start-up runs it on the program folder
// before it opens the files.
SwapRecovery mendInterruptedCopy(const QString& folder, QString* reason = nullptr);

} // namespace stayvex::data
