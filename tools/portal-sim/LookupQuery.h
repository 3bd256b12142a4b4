#pragma once

#include "PortalDatabase.h"

#include <QString>

#include <string>
#include <vector>

namespace portalsim {

// A table as one lookup page shows it: a temporary view of that name over the
// portal's own tables, so that "Select * From <name>" gives the columns in the
// order that page answers them.
struct PageView
{
    std::string name;
    std::string select;
};

// What a lookup gives its page: a reply table (every field followed by a TAB,
// every row ended by CR LF), or none because the portal gave up on it.
struct LookupAnswer
{
    QString table;
    bool gaveUp = false;
};

// Runs the SQL text of a lookup page on a read-only connection that allows one
// statement, a SELECT on the portal's tables and nothing else. A refused or
// failing statement answers the empty table; an answer beyond the size limit
// or past the time limit is no table at all.
LookupAnswer runLookup(const PortalDatabase& database, const std::vector<PageView>& views,
                       const QString& sql);

} // namespace portalsim
