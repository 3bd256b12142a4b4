#pragma once

#include "net/LookupMembers.h"
#include "net/LookupTarget.h"

#include <QString>

namespace stayvex {

// One reply-table lookup: empties the target, sends the SQL text hex-encoded
// in the key SQL to the member's page on host (RequestUrl and ReplyText of the
// session are set), writes the reply to the member's scratch file in
// tempFolder, reads it back line by line and stores the first N fields of
// each line in the target. The SQL text's values must already be quoted
// through sqlLiteral. A temp folder that is missing is created. False when
// the reply held rows but its scratch file could not be written or read back:
// the target then got none of them, and the caller must not read the empty
// target as the portal's answer.
bool ProcessLookupRequest(const LookupMember& member, const QString& host, const QString& sql,
                          LookupTarget& target, const QString& tempFolder);

// The part after the request: the reply as ReplyText holds it, parsed through
// the member's scratch file into the target (which is not emptied here).
// False as above.
bool parseLookupReply(const LookupMember& member, const QString& reply, LookupTarget& target,
                      const QString& tempFolder);

// The request URL of a lookup.
QString lookupRequestUrl(const LookupMember& member, const QString& host, const QString& sql);

} // namespace stayvex
