#pragma once

namespace stayvex {
struct SessionState;
}

namespace stayvex::data {

// Reads the portal hosts of the installation, the first row of table CHK, into
// the session: MenuServerHost, ServerHost and SearchServerHost (columns 1 to
// 3, as stored). False, leaving the session as it was, when CHK has no row or
// cannot be read.
bool readPortalHosts(SessionState& session);

} // namespace stayvex::data
