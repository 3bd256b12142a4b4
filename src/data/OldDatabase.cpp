#include "data/OldDatabase.h"

#include "core/GuestFields.h"
#include "data/Databases.h"
#include "data/Sql.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace stayvex::data {

namespace {

bool looksLikeSqlite(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

OldDatabase::OldDatabase(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("%1 does not exist").arg(path);
        return;
    }
    if (JetReader::looksLikeJet(path)) {
        m_jet = std::make_unique<JetReader>(path);
        m_open = m_jet->isOpen();
        m_error = m_jet->error();
        return;
    }
    if (!looksLikeSqlite(path)) {
        m_error = QStringLiteral("%1 is neither a Jet nor an SQLite database").arg(path);
        return;
    }
    m_sqliteConnection = QStringLiteral("old-") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sqliteConnection);
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=ro"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    m_open = db.open();
    if (!m_open)
        m_error = db.lastError().text();
}

OldDatabase::~OldDatabase()
{
    if (!m_sqliteConnection.isEmpty())
        closeConnection(m_sqliteConnection);
}

QStringList OldDatabase::tables() const
{
    if (m_jet)
        return m_jet->tables();
    if (!m_open)
        return {};
    QStringList names;
    const SqlRows r = runSql(
        QSqlDatabase::database(m_sqliteConnection, false),
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY rowid"));
    for (const QVariantList& row : r.rows)
        names << row.value(0).toString();
    return names;
}

std::optional<OldTable> OldDatabase::readTable(const QString& name)
{
    if (!m_open)
        return std::nullopt;
    if (m_jet) {
        std::optional<JetTable> t = m_jet->readTable(name);
        if (!t) {
            m_error = m_jet->error();
            return std::nullopt;
        }
        OldTable out{t->name, {}, std::move(t->rows)};
        for (const JetColumn& c : t->columns)
            out.columns << c.name;
        return out;
    }
    const QString stored = storedTableName(tables(), name);
    if (stored.isEmpty()) {
        m_error = QStringLiteral("no table %1").arg(name);
        return std::nullopt;
    }
    SqlRows r = runSql(QSqlDatabase::database(m_sqliteConnection, false),
                       QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sqlIdentifier(stored)));
    if (!r.ok) {
        // A table declared WITHOUT ROWID has no rowid to keep the order by.
        r = runSql(QSqlDatabase::database(m_sqliteConnection, false),
                   QStringLiteral("SELECT * FROM %1").arg(sqlIdentifier(stored)));
    }
    if (!r.ok) {
        m_error = r.error;
        return std::nullopt;
    }
    return OldTable{stored, r.columns, std::move(r.rows)};
}

QVariant storedValue(const QVariant& value, const ColumnDef& target)
{
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime at = value.toDateTime();
    if (target.isDate)
        return at.date().toString(Qt::ISODate);
    if (at.date() == QDate(1899, 12, 30))
        return longTimeText(at.time());
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace stayvex::data
