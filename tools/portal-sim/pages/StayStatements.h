#pragma once

#include "PortalDatabase.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace portalsim {

// One statement of an action or record page on the portal's database, every
// value bound, never spliced into the text.
struct StatementResult
{
    bool ok = false;
    int changes = 0; // rows written
    long long lastInsertId = 0;
    std::vector<QStringList> rows; // the values of a SELECT, as texts
};

// Runs sql with values bound in order on a read-write connection, holding the
// database's write lock.
StatementResult runWrite(PortalDatabase& database, const char* sql, const QStringList& values);
// Runs a SELECT with values bound in order on a read-only connection.
StatementResult runRead(const PortalDatabase& database, const char* sql, const QStringList& values);

// A record id as the pages take it: digits only, at most nine of them.
std::optional<long long> recordId(const QString& text);
// A key value as the pages store it: trimmed of blanks, at most maxLength
// characters (longer values are refused by the caller).
bool fits(const QString& value, int maxLength);

} // namespace portalsim
