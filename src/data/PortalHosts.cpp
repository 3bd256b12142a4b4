/*
 * Fetches the portal hosts from the CHK row with the lowest id, either as a value of their own or
 * copied into the session; the session overload builds on the other, so both use the same row.
 */
#include "data/PortalHosts.h"

#include "core/SessionState.h"
#include "data/Sql.h"

namespace stayvex::data {

std::optional<PortalHosts> readPortalHosts()
{
    const SqlRows rows = runSql(DatabaseId::Svrchk,
                                QStringLiteral("SELECT MenuServerHost, ServerHost, SearchServerHost FROM CHK "
                                               "ORDER BY id LIMIT 1"));
    // A failed query ends here too, since runSql adds no rows when it reports an error.
    if (rows.isEmpty())
        return std::nullopt;
    return PortalHosts{rows.value(0, QStringLiteral("MenuServerHost")).toString(),
                       rows.value(0, QStringLiteral("ServerHost")).toString(),
                       rows.value(0, QStringLiteral("SearchServerHost")).toString()};
}

bool readPortalHosts(SessionState& session)
{
    const std::optional<PortalHosts> hosts = readPortalHosts();
    if (!hosts)
        return false;
    session.MenuServerHost = hosts->MenuServerHost;
    session.ServerHost = hosts->ServerHost;
    session.SearchServerHost = hosts->SearchServerHost;
    return true;
}

} // namespace stayvex::data
