#pragma once

#include <QString>

namespace stayvex::data {

// Appends the guests of an older release's guest store (table info of the
// file, a Jet or an SQLite database) to the local guest store: columns 1 to 13
// by position, each row under a new id, Duration, Remarks and photo left
// empty. All rows or none: the copy runs in one transaction, and the old file
// is renamed aside before the commit and deleted after it, so a failure at
// any step leaves the guest store unchanged with the old file in place, and a
// completed transfer can never run a second time on the same file.
struct GuestTransferOutcome
{
    bool ok = false;
    QString error;
    int rows = 0;
};

GuestTransferOutcome transferOldGuests(const QString& oldFile);

} // namespace stayvex::data
