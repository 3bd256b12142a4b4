#pragma once

#include "data/OldFileHandOver.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace stayvex::oldfiles {

// An SQLite file of this system's layout in the place of an old Jet file,
// opened read only.
class SqliteReader
{
public:
    explicit SqliteReader(const QString& path);
    ~SqliteReader();
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }

    QStringList tables() const;
    std::optional<data::OldTable> readTable(const QString& name);

    // True when the file starts with SQLite's header.
    static bool looksLikeSqlite(const QString& path);

private:
    QString m_connection;
    bool m_open = false;
    QString m_error;
};

} // namespace stayvex::oldfiles
