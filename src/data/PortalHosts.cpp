#include "data/PortalHosts.h"

#include "core/SessionState.h"
#include "data/Sql.h"

namespace stayvex::data {

bool readPortalHosts(SessionState& session)
{
    const SqlRows hosts = runSql(DatabaseId::Svrchk, QStringLiteral("select * from CHK"));
    if (hosts.isEmpty())
        return false;
    const QVariantList& first = hosts.rows.first();
    session.MenuServerHost = first.value(1).toString();
    session.ServerHost = first.value(2).toString();
    session.SearchServerHost = first.value(3).toString();
    return true;
}

} // namespace stayvex::data
