/*
 * Keeps the shared connections in Qt's own registry under the names from the schema, so there is
 * no state here besides that registry. Opening closes any connection of the same name, opens the
 * file and checks its tables; a connection that fails is removed again. The presence of a name in
 * the registry together with its open state is therefore what isOpen relies on.
 */
#include "data/Databases.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QUrl>

namespace stayvex::data {

namespace {

// Also the real test that the file is a database: SQLite can open any file and notices wrong
// content only when the first query reads it.
bool holdsTables(QSqlDatabase& db, const DatabaseFileDef& layout)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return false;
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    for (const auto& t : layout.tables) {
        if (!present.contains(t.name.toLower()))
            return false;
    }
    return true;
}

} // namespace

bool openDatabaseFile(const QString& path, const QString& connectionName, const DatabaseFileDef& layout)
{
    closeConnection(connectionName);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;

    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // mode=rw: open an existing file for reading and writing, never create one.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        ok = db.open() && holdsTables(db, layout);
        if (ok) {
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        } else {
            db.close();
        }
    }
    if (!ok)
        QSqlDatabase::removeDatabase(connectionName);
    return ok;
}

void closeConnection(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // false keeps Qt from opening a closed connection just to close it again.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

OpenOutcome OpenDatabases(const QString& programFolder)
{
    OpenOutcome outcome;
    const QDir folder(programFolder);
    for (const auto& file : databaseFiles()) {
        // Files opened before the failing one stay open, so a caller that gives up must call
        // CloseDatabases.
        if (!openDatabaseFile(folder.filePath(file.fileName), file.connectionName, file)) {
            outcome.failedFile = file.fileName;
            return outcome;
        }
    }
    outcome.allOpen = true;
    return outcome;
}

void CloseDatabases()
{
    for (const auto& file : databaseFiles())
        closeConnection(file.connectionName);
}

bool isOpen(DatabaseId id)
{
    const QString name = databaseFile(id).connectionName;
    // With the default argument Qt would try to open a closed connection, and the question would
    // change the answer.
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QSqlDatabase connection(DatabaseId id)
{
    return QSqlDatabase::database(databaseFile(id).connectionName, false);
}

} // namespace stayvex::data
