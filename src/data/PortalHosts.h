#pragma once

#include <QString>

#include <optional>

namespace stayvex {
struct SessionState;
}

namespace stayvex::data {

// The portal hosts of the installation, as stored in table CHK.
struct PortalHosts
{
    QString MenuServerHost;
    QString ServerHost;
    QString SearchServerHost;
};

// The first row of CHK, the one with the lowest id (the order in which the
// table returns its rows), by column name. Nothing when CHK has no row or
// cannot be read. Every form that needs the hosts reads them here, so that
// all of them agree on which row counts.
std::optional<PortalHosts> readPortalHosts();

// The same row into the session's MenuServerHost, ServerHost and
// SearchServerHost. False, leaving the session as it was, without a row.
bool readPortalHosts(SessionState& session);

} // namespace stayvex::data
