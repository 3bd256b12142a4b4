/*
 * Runs SQL on the database connections and reports a failed statement through the result, not by
 * an exception. runSql prepares, binds, executes and copies the full result into an SqlRows, so no
 * open query outlasts the call. runInTransaction and runForEach wrap statements in a transaction
 * and roll it back on failure; execForEach leaves the transaction to its caller. SQLite does not
 * nest transactions, so neither wrapper may be called while one is open on the same connection.
 */
#include "data/Sql.h"

#include "data/Databases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace stayvex::data {

QVariant SqlRows::value(int row, const QString& column) const
{
    if (row < 0 || row >= rows.size())
        return {};
    // Column names compare without regard to case, as in SQL ("Username" is
    // the column username).
    for (qsizetype index = 0; index < columns.size(); ++index) {
        // The first match wins, so where a join returns two columns of one name, the later one is
        // reachable by position only.
        if (columns.at(index).compare(column, Qt::CaseInsensitive) == 0)
            return rows.at(row).value(index);
    }
    return {};
}

QString sqlIdentifier(const QString& name)
{
    QString quoted = name;
    // A name a"b becomes "a""b", which SQL reads as one identifier.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

SqlRows runSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    SqlRows result;
    if (!db.isValid() || !db.isOpen()) {
        result.error = QStringLiteral("database connection is not open");
        return result;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        result.error = q.lastError().text();
        return result;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        result.error = q.lastError().text();
        return result;
    }
    // Taken before the first row is fetched, so an empty SELECT still reports its columns. A
    // statement without a result set has an empty record and skips both loops.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    // Meaningful after INSERT, UPDATE or DELETE; for a SELECT, size() gives the number of rows.
    result.rowsAffected = q.numRowsAffected();
    result.lastInsertId = q.lastInsertId();
    result.ok = true;
    return result;
}

SqlRows runSql(DatabaseId id, const QString& sql, const QVariantList& values)
{
    return runSql(connection(id), sql, values);
}

bool runInTransaction(DatabaseId id, const QList<QPair<QString, QVariantList>>& statements, QString* error)
{
    QSqlDatabase db = connection(id);
    if (!db.isOpen() || !db.transaction()) {
        if (error)
            *error = QStringLiteral("database connection is not open");
        return false;
    }
    for (const auto& [sql, values] : statements) {
        const SqlRows r = runSql(db, sql, values);
        if (!r.ok) {
            db.rollback();
            if (error)
                *error = r.error;
            return false;
        }
    }
    if (!db.commit()) {
        // The error text is read before the rollback, which may replace the connection's last
        // error.
        if (error)
            *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

// Bound values stay in the prepared query between runs, so a set needs a value for each
// placeholder: a shorter one would keep values of the set before it. With no sets the statement is
// prepared but not run, so a refill without rows just empties the table.
bool execForEach(const QSqlDatabase& db, const QString& sql, const QList<QVariantList>& valueSets,
                 QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (qsizetype set = 0; ok && set < valueSets.size(); ++set) {
        const QVariantList& values = valueSets.at(set);
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(static_cast<int>(i), values.at(i));
        ok = q.exec();
    }
    if (!ok && error)
        *error = q.lastError().text();
    return ok;
}

bool runForEach(DatabaseId id, const QString& first, const QString& sql, const QList<QVariantList>& valueSets,
                QString* error)
{
    QSqlDatabase db = connection(id);
    if (!db.isOpen() || !db.transaction()) {
        if (error)
            *error = QStringLiteral("database connection is not open");
        return false;
    }
    bool ok = true;
    if (!first.isEmpty()) {
        const SqlRows r = runSql(db, first);
        ok = r.ok;
        if (!ok && error)
            *error = r.error;
    }
    ok = ok && execForEach(db, sql, valueSets, error);
    if (ok && db.commit())
        return true;
    // If ok is still true here, the commit failed; a failed statement has already written its own
    // error text.
    if (ok && error)
        *error = db.lastError().text();
    db.rollback();
    return false;
}

bool runForEach(DatabaseId id, const QString& sql, const QList<QVariantList>& valueSets, QString* error)
{
    // The empty first statement is skipped, leaving just the repeated one in the transaction.
    return runForEach(id, QString(), sql, valueSets, error);
}

} // namespace stayvex::data
