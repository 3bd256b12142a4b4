#pragma once

#include "data/Schema.h"

#include <QSqlDatabase>
#include <QString>

namespace stayvex::data {

// The four shared connections, one per database file, named after the files'
// connections ("LodgeConnection", ...). They stay open for the whole run; a
// restore of the files closes and reopens them.

struct OpenOutcome
{
    bool allOpen = false;
    QString failedFile; // the first file that could not be opened, or empty
};

// Opens lodge.dll, svrchk.mdb, winsyst.dll and offlinedata.mdb of the folder in
// this order. The first that fails ends the opening: it and the later ones stay
// unopened. Opening never creates a file; a file that is not an SQLite database
// holding this system's tables counts as failed.
OpenOutcome OpenDatabases(const QString& programFolder);

// Closes the open connections in the order above; unopened ones are skipped.
void CloseDatabases();

bool isOpen(DatabaseId id);

// The shared connection; not valid when the file is not open, so that every
// statement on it fails as an ordinary failed operation.
QSqlDatabase connection(DatabaseId id);

// Opens one file of the given layout under a connection name of the caller's
// (the user administration keeps one of its own). Returns false, leaving no
// connection of that name behind, when the file is missing or not such a file.
bool openDatabaseFile(const QString& path, const QString& connectionName, const DatabaseFileDef& layout);
void closeConnection(const QString& connectionName);

} // namespace stayvex::data
