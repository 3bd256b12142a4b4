/*
 * Creates the SQLite file of the portal on first use and opens connections to it. ensureCreated()
 * has to succeed before the other openers can find a file. Every connection comes from one helper
 * that sets the same options and registers the date collation, which the schema refers to by name.
 */
#include "PortalDatabase.h"

#include "DemoData.h"
#include "PortalDates.h"

#include <cstdio>
#include <filesystem>

namespace portalsim {

namespace {

// SQLite passes lengths in bytes and no terminating zero, so the views are built from pointer and
// size.
int compareDates(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    return comparePortalTexts(
        std::string_view(static_cast<const char*>(left), static_cast<size_t>(leftSize)),
        std::string_view(static_cast<const char*>(right), static_cast<size_t>(rightSize)));
}

Connection open(const std::string& path, int flags)
{
    sqlite3* raw = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time may
    // use it.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails; owning it before the check gets
    // it closed.
    Connection db(raw);
    if (rc != SQLITE_OK)
        return nullptr;
    // Waits up to five seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db.get(), 5000);
    sqlite3_extended_result_codes(db.get(), 1);
    registerDateCollation(db.get());
    return db;
}

} // namespace

void registerDateCollation(sqlite3* db)
{
    sqlite3_create_collation(db, "PORTALDATE", SQLITE_UTF8, nullptr, compareDates);
}

PortalDatabase::PortalDatabase(std::string dataFolder)
    : m_folder(std::move(dataFolder)), m_path((std::filesystem::path(m_folder) / "portal.sqlite").string())
{
}

bool PortalDatabase::ensureCreated(std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    // An existing file is taken as it is, neither checked nor refilled.
    if (std::filesystem::exists(m_path))
        return true;

    // Build the file beside its final name, so that a half-made database is
    // never mistaken for one with data.
    const std::string building = m_path + ".new";
    std::filesystem::remove(building, ec);
    {
        // The inner block closes the connection before the file is renamed. After a failure the
        // unfinished file stays, and the next run removes it.
        Connection db = open(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!db) {
            error = "cannot create " + building;
            return false;
        }
        char* message = nullptr;
        const std::string script = "BEGIN;" + schemaSql() + demoDataSql() + "COMMIT;";
        if (sqlite3_exec(db.get(), script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : "cannot write the demo data";
            sqlite3_free(message);
            return false;
        }
    }
    std::filesystem::rename(building, m_path, ec);
    if (ec) {
        error = "cannot rename " + building + ": " + ec.message();
        return false;
    }
    return true;
}

Connection PortalDatabase::openReadOnly() const
{
    // Without the CREATE flag a missing file gives a null connection, which callers must check
    // for.
    return open(m_path, SQLITE_OPEN_READONLY);
}

Connection PortalDatabase::openReadWrite() const
{
    return open(m_path, SQLITE_OPEN_READWRITE);
}

} // namespace portalsim
