#include "LookupQuery.h"

#include "PortalDates.h"
#include "PortalText.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace portalsim {

namespace {

constexpr auto kStatementTimeLimit = std::chrono::seconds(5);
// The longest text or blob one value may reach, and the SQL text itself.
constexpr int kMaxValueBytes = 1024 * 1024;
// The largest reply table answered, in characters: a checked-in list of
// 32,000 guests takes about 5 million.
constexpr qsizetype kMaxTableCharacters = 16 * 1024 * 1024;

// The functions a lookup may call: comparisons, aggregates and plain text and
// date functions. Nothing that reads the library's state (fts3_tokenizer
// answers a code address), builds large values from small ones (zeroblob,
// randomblob, printf, replace) or reaches outside the statement.
bool isLookupFunction(const char* name)
{
    static const char* const kAllowed[] = {
        "like",  "glob",  "count", "min",   "max",    "sum",      "total",     "avg",      "upper",
        "lower", "trim",  "ltrim", "rtrim", "substr", "length",   "coalesce",  "ifnull",   "nullif",
        "abs",   "round", "instr", "date",  "time",   "datetime", "julianday", "substring"};
    if (!name)
        return false;
    for (const char* allowed : kAllowed) {
        if (sqlite3_stricmp(name, allowed) == 0)
            return true;
    }
    return false;
}

int allowSelectOnly(void*, int action, const char* first, const char* second, const char* database,
                    const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return isLookupFunction(second) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ: {
        // No database name: a read of the whole row (count(*)) or of a
        // common table expression of the statement itself.
        const bool ownDatabase =
            !database || std::strcmp(database, "main") == 0 || std::strcmp(database, "temp") == 0;
        const bool internal = first && std::strncmp(first, "sqlite_", 7) == 0;
        return ownDatabase && !internal ? SQLITE_OK : SQLITE_DENY;
    }
    default:
        return SQLITE_DENY;
    }
}

struct Deadline
{
    std::chrono::steady_clock::time_point at;
};

int pastDeadline(void* context)
{
    return std::chrono::steady_clock::now() > static_cast<Deadline*>(context)->at ? 1 : 0;
}

bool onlyBlanksOrSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    }
    return true;
}

void refuse(const char* why, const std::string& sql)
{
    std::fprintf(stderr, "portal-sim: lookup refused (%s): %s\n", why, sql.c_str());
}

} // namespace

LookupAnswer runLookup(const PortalDatabase& database, const std::vector<PageView>& views, const QString& sql)
{
    const std::string text = quoteHashDates(toUtf8(sql));
    Connection db = database.openReadOnly();
    if (!db) {
        refuse("no database", text);
        return {};
    }
    for (const PageView& view : views) {
        const std::string create = "CREATE TEMP VIEW " + view.name + " AS " + view.select;
        if (sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            refuse(sqlite3_errmsg(db.get()), create);
            return {};
        }
    }
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(db.get(), SQLITE_LIMIT_SQL_LENGTH, kMaxValueBytes);
    sqlite3_set_authorizer(db.get(), allowSelectOnly, nullptr);
    Deadline deadline{std::chrono::steady_clock::now() + kStatementTimeLimit};
    sqlite3_progress_handler(db.get(), 1000, pastDeadline, &deadline);

    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db.get(), text.c_str(), static_cast<int>(text.size()), &raw, &tail) != SQLITE_OK) {
        refuse(sqlite3_errmsg(db.get()), text);
        return {};
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (!statement)
        return {};
    if (!onlyBlanksOrSemicolons(tail) || !sqlite3_stmt_readonly(statement.get())) {
        refuse("one SELECT only", text);
        return {};
    }

    QString table;
    const int columns = sqlite3_column_count(statement.get());
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            table += fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c)));
            table += QLatin1Char('\t');
        }
        table += QLatin1String("\r\n");
        if (table.size() > kMaxTableCharacters) {
            refuse("the answer is too large", text);
            return {.table = {}, .gaveUp = true};
        }
    }
    if (rc != SQLITE_DONE) {
        refuse(sqlite3_errmsg(db.get()), text);
        return {.table = {}, .gaveUp = rc == SQLITE_INTERRUPT};
    }
    return {.table = table};
}

} // namespace portalsim
