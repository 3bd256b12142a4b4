/*
 * Reads whole tables from an SQLite file over a named Qt connection that lives as long as the
 * reader. The constructor registers and opens the connection, the queries look it up again by its
 * name, and the destructor closes it. A failed open leaves its reason behind and makes the table
 * list empty.
 */
#include "oldfile-reader/SqliteReader.h"

#include "data/Databases.h"
#include "data/Sql.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace stayvex::oldfiles {

using data::runSql;
using data::sqlIdentifier;
using data::SqlRows;

bool SqliteReader::looksLikeSqlite(const QString& path)
{
    QFile f(path);
    // The length is given because the sixteenth byte is a zero, which a plain C string would lose.
    // A shorter file yields fewer bytes and compares unequal.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

SqliteReader::SqliteReader(const QString& path)
{
    // Qt keeps connections by name for the whole program, and adding a name again replaces the
    // earlier connection; a fresh UUID keeps two readers apart.
    m_connection = QStringLiteral("old-") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // Built as a URL so that a ? or # in the path is encoded and not taken for the start of the
    // query.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=ro"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    m_open = db.open();
    if (!m_open)
        m_error = db.lastError().text();
}

SqliteReader::~SqliteReader()
{
    data::closeConnection(m_connection);
}

QStringList SqliteReader::tables() const
{
    if (!m_open)
        return {};
    QStringList names;
    const SqlRows r = runSql(
        QSqlDatabase::database(m_connection, false),
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY rowid"));
    for (const QVariantList& row : r.rows)
        names << row.value(0).toString();
    return names;
}

std::optional<data::OldTable> SqliteReader::readTable(const QString& name)
{
    const QString stored = data::storedTableName(tables(), name);
    if (stored.isEmpty()) {
        m_error = QStringLiteral("no table %1").arg(name);
        return std::nullopt;
    }
    SqlRows r = runSql(QSqlDatabase::database(m_connection, false),
                       QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sqlIdentifier(stored)));
    if (!r.ok) {
        // A table declared WITHOUT ROWID has no rowid to keep the order by.
        r = runSql(QSqlDatabase::database(m_connection, false),
                   QStringLiteral("SELECT * FROM %1").arg(sqlIdentifier(stored)));
    }
    // After two failed reads the error kept is that of the second, without the order.
    if (!r.ok) {
        m_error = r.error;
        return std::nullopt;
    }
    return data::OldTable{stored, r.columns, std::move(r.rows)};
}

} // namespace stayvex::oldfiles
