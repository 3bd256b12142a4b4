#pragma once

namespace stayvex::data {

// Clean-ups of the data held on the hotel's PC.

// Empties the off-line queue: every queued row of every hotel and
// nationality. False when the statement failed.
bool deleteOfflineQueue();

// Test entries are guests whose name begins with TEST in any letter case.
struct TestEntriesOutcome
{
    bool guestStoreCleared = false;   // winsyst.dll, table info
    bool offlineQueueCleared = false; // offlinedata.mdb, rows of Indian nationals
    bool ok() const { return guestStoreCleared && offlineQueueCleared; }
};

// Removes the test entries of the local guest store, then the queued test
// entries of Indian nationals. The two files are separate databases: the
// second statement runs also when the first failed.
TestEntriesOutcome deleteTestEntries();

} // namespace stayvex::data
