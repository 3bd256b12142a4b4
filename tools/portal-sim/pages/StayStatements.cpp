/*
 * Prepares, binds and steps one SQL statement per call and gathers its outcome in a
 * StatementResult. Writes and reads differ only in the lock and the connection they take before
 * sharing the same runner. A failed open or statement comes back with ok false, so callers test ok
 * before using the rest.
 */
#include "pages/StayStatements.h"

#include "PortalText.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace portalsim {

namespace {

StatementResult run(sqlite3* db, const char* sql, const QStringList& values)
{
    StatementResult result;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "portal-sim: %s: %s\n", sqlite3_errmsg(db), sql);
        return result;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i) {
        const std::string text = toUtf8(values.at(i));
        // SQLite numbers parameters from 1, and SQLITE_TRANSIENT makes it copy the bytes, since
        // text dies at the end of each pass.
        sqlite3_bind_text(statement.get(), i + 1, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    int rc = SQLITE_OK;
    const int columns = sqlite3_column_count(statement.get());
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c)));
        result.rows.push_back(row);
    }
    // An error midway leaves the rows read so far in the result, with ok still false.
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "portal-sim: %s: %s\n", sqlite3_errmsg(db), sql);
        return result;
    }
    result.ok = true;
    result.changes = sqlite3_changes(db);
    result.lastInsertId = sqlite3_last_insert_rowid(db);
    return result;
}

} // namespace

StatementResult runWrite(PortalDatabase& database, const char* sql, const QStringList& values)
{
    // Declared before the connection, the lock is released only after db is destroyed.
    std::lock_guard<std::mutex> lock(database.writeLock());
    Connection db = database.openReadWrite();
    if (!db)
        return {};
    return run(db.get(), sql, values);
}

StatementResult runRead(const PortalDatabase& database, const char* sql, const QStringList& values)
{
    Connection db = database.openReadOnly();
    if (!db)
        return {};
    return run(db.get(), sql, values);
}

std::optional<long long> recordId(const QString& text)
{
    const QString t = text.trimmed();
    // Nine digits give at most 999999999, so the conversion below cannot overflow; " 42 " yields
    // 42, "-1" nothing.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return t.toLongLong();
}

bool fits(const QString& value, int maxLength)
{
    return value.size() <= maxLength;
}

} // namespace portalsim
