#pragma once

#include "data/JetReader.h"
#include "data/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace stayvex::data {

// A database file of an existing installation or an older release, read
// only: a Jet file, or an SQLite file of this system's layout (which tests
// and the demo may use in its place).

struct OldTable
{
    QString name;
    QStringList columns;
    QList<QVariantList> rows; // values by column position
};

class OldDatabase
{
public:
    explicit OldDatabase(const QString& path);
    ~OldDatabase();
    OldDatabase(const OldDatabase&) = delete;
    OldDatabase& operator=(const OldDatabase&) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    bool isJet() const { return m_jet != nullptr; }

    QStringList tables() const;
    // The whole table (its name in any case); nullopt, with a reason in
    // error(), when it is missing or cannot be read.
    std::optional<OldTable> readTable(const QString& name);

private:
    std::unique_ptr<JetReader> m_jet;
    QString m_sqliteConnection;
    bool m_open = false;
    QString m_error;
};

// A value read from an old file as this system stores it in the column: a Jet
// date as an ISO date in a date column, a Jet time of day (a date on day zero,
// 30 December 1899) as the register's time text, another date and time as
// "yyyy-MM-dd HH:mm:ss"; everything else as it is.
QVariant storedValue(const QVariant& value, const ColumnDef& target);

} // namespace stayvex::data
