#include "data/LocalDataCleanup.h"

#include "data/GuestStore.h"
#include "data/Sql.h"

namespace stayvex::data {

namespace {
// LIKE compares ASCII letters without regard to case.
const QString kTestNames = QStringLiteral("TEST%");
} // namespace

bool deleteOfflineQueue()
{
    return runSql(DatabaseId::Offlinedata, QStringLiteral("delete from offline")).ok;
}

TestEntriesOutcome deleteTestEntries()
{
    TestEntriesOutcome outcome;
    outcome.guestStoreCleared =
        runSql(DatabaseId::Winsyst, QStringLiteral("delete from info where Name like ?"), {kTestNames}).ok;
    outcome.offlineQueueCleared =
        runSql(DatabaseId::Offlinedata,
               // The old database compared text without case, whatever a file's
               // columns declare.
               QStringLiteral("delete from offline where name like ? and nationality = ? collate nocase"),
               {kTestNames, QString(kIndianNationality)})
            .ok;
    return outcome;
}

} // namespace stayvex::data
