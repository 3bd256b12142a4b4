#pragma once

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

struct BackupOutcome
{
    QStringList copied;  // file names that were replaced, in order
    QStringList failed;  // file names that could not be copied
    QStringList reasons; // one per failed file
    bool succeeded() const { return failed.isEmpty(); }
};

// Copies the backed-up files of the program folder into the destination
// folder under their own names, each replacing a file of that name there.
// Every file is tried, also after one failed; the files there are replaced
// only when every copy succeeded, so a failed backup leaves the destination
// as it was.
BackupOutcome backupDatabases(const QString& programFolder, const QString& destination);

struct RestoreOutcome
{
    bool succeeded = false;
    QString failedFile; // the file name the failure concerns, when known
    QString reason;
    QStringList restored; // file names that were replaced
};

// Restores the backed-up files from the source folder into the program folder:
// lodge.dll and winsyst.dll must be there, offlinedata.mdb is taken when
// present. Every file is first checked to be a database of this system and
// copied beside its live file under a staging name; only then are the shared
// connections closed (releaseOthers runs first, for connections held outside
// the shared ones), the live files replaced by renaming and the connections
// opened again. On any failure the live files are put back as they were and
// the connections are open again as far as the files allow.
RestoreOutcome restoreDatabases(const QString& programFolder, const QString& source,
                                const std::function<void()>& releaseOthers = {});

// The names of the files a copy or restore keeps for a moment beside a
// database file.
QString stagingPathFor(const QString& path);
QString previousPathFor(const QString& path);

} // namespace stayvex::data
