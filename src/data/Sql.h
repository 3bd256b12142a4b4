#pragma once

#include "data/Schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

namespace stayvex::data {

// The outcome of one statement: its rows (values by position) or its failure.
// Statements on a connection that is not open fail like any other.
struct SqlRows
{
    bool ok = false;
    QString error;
    QStringList columns;
    QList<QVariantList> rows;
    int rowsAffected = 0;
    QVariant lastInsertId;

    bool isEmpty() const { return rows.isEmpty(); }
    int size() const { return static_cast<int>(rows.size()); }
    // The value of a named column in a row (the name in any case); an invalid
    // QVariant when absent.
    QVariant value(int row, const QString& column) const;
};

// A table or column name quoted as an SQL identifier (quotes inside doubled),
// for names that cannot be bound as values.
QString sqlIdentifier(const QString& name);

// Runs one statement with its values bound in order ('?' placeholders). Local
// statements never splice values into the SQL text.
SqlRows runSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
SqlRows runSql(DatabaseId id, const QString& sql, const QVariantList& values = {});

// Runs the statements in one transaction; all or none take effect.
bool runInTransaction(DatabaseId id, const QList<QPair<QString, QVariantList>>& statements,
                      QString* error = nullptr);

// Runs one statement once per set of values, prepared once, all in one
// transaction; all or none take effect.
bool runForEach(DatabaseId id, const QString& sql, const QList<QVariantList>& valueSets,
                QString* error = nullptr);
// The same after one statement without values that runs first in the same
// transaction (a table emptied before it is refilled).
bool runForEach(DatabaseId id, const QString& first, const QString& sql, const QList<QVariantList>& valueSets,
                QString* error = nullptr);

// Runs one statement once per set of values, prepared once, inside a
// transaction the caller has opened on db and commits or rolls back; stops at
// the first failure.
bool execForEach(const QSqlDatabase& db, const QString& sql, const QList<QVariantList>& valueSets,
                 QString* error = nullptr);

} // namespace stayvex::data
