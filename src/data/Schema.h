#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace stayvex::data {

// The four database files of an installation and every table in them, in one
// place. Many readers address columns by position, so the column order here is
// part of the file format.

struct ColumnDef
{
    QString name;
    QString type;        // SQLite column definition after the name
    bool isDate = false; // a date, stored as ISO yyyy-MM-dd text
};

struct TableDef
{
    QString name;
    std::vector<ColumnDef> columns;

    QStringList columnNames() const;
    QString createSql() const;
};

enum class DatabaseId
{
    Lodge,
    Svrchk,
    Winsyst,
    Offlinedata
};

struct DatabaseFileDef
{
    DatabaseId id;
    QString fileName;       // in the program folder, e.g. "lodge.dll"
    QString connectionName; // the shared connection's name, e.g. "LodgeConnection"
    std::vector<TableDef> tables;

    const TableDef* table(const QString& name) const;
};

// The files in the order in which start-up opens them.
const std::vector<DatabaseFileDef>& databaseFiles();
const DatabaseFileDef& databaseFile(DatabaseId id);

} // namespace stayvex::data
