#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace stayvex::data {

// The rows a fresh installation ships with, by table name; each row maps
// column names to values (automatic keys may be left out).
struct InstalledRows
{
    QMap<QString, QList<QVariantMap>> byTable;

    void add(const QString& table, const QVariantMap& row) { byTable[table].append(row); }
};

// Creates the four database files of a fresh installation in the folder, with
// every table and the given rows. Refuses when any of the four already exists,
// so an installation is never overwritten. Returns false with a reason.
bool createInstallation(const QString& folder, const InstalledRows& rows, QString* error = nullptr);

} // namespace stayvex::data
