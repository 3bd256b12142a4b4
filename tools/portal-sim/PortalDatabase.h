#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>

namespace portalsim {

struct SqliteCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

// The portal's own database, "portal.sqlite" in the data folder. It is created
// with demo data when missing. Dates (Check_In_Date, Check_Out_Date) compare
// as dates whichever of the client's formats they are written in.
class PortalDatabase
{
public:
    explicit PortalDatabase(std::string dataFolder);

    // Creates the folder and the database with its demo data when missing.
    bool ensureCreated(std::string& error);

    const std::string& path() const { return m_path; }

    // A connection for one lookup: read-only, the date collation registered.
    Connection openReadOnly() const;
    // A connection for an action page; hold writeLock() while writing.
    Connection openReadWrite() const;
    std::mutex& writeLock() { return m_writeLock; }

private:
    std::string m_folder;
    std::string m_path;
    std::mutex m_writeLock;
};

// Registers the collation PORTALDATE on a connection.
void registerDateCollation(sqlite3* db);

} // namespace portalsim
