#pragma once

#include "core/ReplyTable.h"

namespace stayvex {

// The fixed parameters of one lookup of the program. The caller adds the host,
// the SQL text and the target.
struct LookupMember
{
    const char* pagePath;    // on the host, without "?SQL="
    int fieldCount;          // N: the fields read from a line
    const char* scratchFile; // in the temp folder
    ShortLineRule shortLine; // a line with fewer than N fields
    bool deletesScratchFile; // after the parse
    // A reply without any TAB ends the lookup at once, leaving a leftover
    // scratch file of an earlier parse in place.
    bool endsAtOnceWithoutTab;
};

namespace lookups {

// First-run restore: the portal's hotel rows of one code (on SearchServerHost).
extern const LookupMember HotelSearch;
// The portal's identity-card types (on ServerHost).
extern const LookupMember IdTypes;
// The hotel's payment status word (on PaymentServerHost).
extern const LookupMember PaymentStatus;
// An open stay of an identity-card number at any hotel (on ServerHost).
extern const LookupMember OpenCheckIn;
// The hotel's checked-in guests (on ServerHost).
extern const LookupMember CheckedInList;
// The portal's program version (on ServerHost).
extern const LookupMember ProgramVersion;
// The visitor report from the main server (on ServerHost).
extern const LookupMember VisitorReport;
// The visitor report from the backup report server (on BackupReportHost).
extern const LookupMember VisitorReportBackup;
// The payment details for the bill (on PaymentServerHost).
extern const LookupMember PaymentDetails;

} // namespace lookups

} // namespace stayvex
