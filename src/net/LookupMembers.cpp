/*
 * Holds the fixed parameter rows that steer lookups: page, field count, scratch file and the
 * handling of short lines and leftovers.
 */
#include "net/LookupMembers.h"

namespace stayvex::lookups {

namespace {
constexpr ShortLineRule Skip = ShortLineRule::Skip;
constexpr ShortLineRule Stop = ShortLineRule::Stop;
// These four names are plain bools, so values swapped between the last two columns still compile;
// keep each pair in its own column.
constexpr bool Delete = true;
constexpr bool Keep = false;
constexpr bool EndAtOnce = true;
constexpr bool CleanUp = false;
} // namespace

// clang-format off
//                                   page                                  N   scratch file    short  afterwards at no TAB
const LookupMember HotelSearch         {"/ruvquelt/ballhotelsearch.asp",    11, "Temp51.txt",  Skip,  Delete,    CleanUp};
const LookupMember IdTypes             {"/ruvquelt/idtypesearch.asp",        2, "Temp.txt",    Stop,  Delete,    CleanUp};
// With Keep, the last column has no effect: without a TAB the file is removed only if
// deletesScratchFile is set too.
const LookupMember PaymentStatus       {"/payment/paysearch.asp",            2, "Temp51.txt",  Skip,  Keep,      CleanUp};
const LookupMember OpenCheckIn         {"/ruvquelt/csearch.asp",             5, "Temp2.txt",   Skip,  Delete,    EndAtOnce};
const LookupMember CheckedInList       {"/ruvquelt/insh.asp",                9, "Temp.txt",    Stop,  Delete,    CleanUp};
const LookupMember ProgramVersion      {"/ruvquelt/ver/verchkjuly15.asp",    2, "Temp2.txt",   Skip,  Delete,    EndAtOnce};
const LookupMember VisitorReport       {"/ruvquelt/indrepo.asp",            12, "Temp.txt",    Stop,  Delete,    CleanUp};
// Differs from VisitorReport in its page alone; change N or the short-line rule in both.
const LookupMember VisitorReportBackup {"/ruvo/qelm/indrepon.asp",          12, "Temp.txt",    Stop,  Delete,    CleanUp};
const LookupMember PaymentDetails      {"/payment/payallsearchNov12.asp",    6, "Temp51.txt",  Skip,  Keep,      CleanUp};
// clang-format on

} // namespace stayvex::lookups
