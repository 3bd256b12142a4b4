/*
 * Corrects and deletes stored guests outside the normal save. Deleting by id touches the guest
 * table alone, while deleting by card number or name also clears the queue, with both statements
 * run over one connection to which the queue's file is attached for the time of the call.
 */
#include "data/GuestStoreEdits.h"

#include "data/Databases.h"
#include "data/Sql.h"

namespace stayvex::data {

namespace {

// The guest store and the queue are two files. The queue's file is attached
// to the guest store's connection, so that both deletes are one transaction:
// either both take effect or neither does.
StoreOutcome deleteBoth(const QString& infoSql, const QString& queueSql, const QString& key)
{
    StoreOutcome o;
    // Both must be open: one carries the transaction, the other supplies the path of the file to
    // attach.
    if (!isOpen(DatabaseId::Winsyst) || !isOpen(DatabaseId::Offlinedata)) {
        o.error = QStringLiteral("the guest store or the off-line list is not open");
        return o;
    }
    const QSqlDatabase guests = connection(DatabaseId::Winsyst);
    const SqlRows attached = runSql(guests, QStringLiteral("ATTACH DATABASE ? AS queue"),
                                    {connection(DatabaseId::Offlinedata).databaseName()});
    if (!attached.ok)
        return outcomeOf(attached);
    o.ok = runInTransaction(DatabaseId::Winsyst, {{infoSql, {key}}, {queueSql, {key}}}, &o.error);
    // Detached whether the deletes succeeded or not, and only after the transaction; a name still
    // attached would make the next ATTACH under it fail.
    runSql(guests, QStringLiteral("DETACH DATABASE queue"));
    return o;
}

} // namespace

// The flag picks the one column to search, with no fallback to the other as in findLocalGuest. The
// date is invalid when no row is found or its text is not an ISO date.
QDate localCheckInDate(const QString& key, const QString& name, bool corporate)
{
    const QString sql = corporate
                            ? QStringLiteral("SELECT Check_In_Date FROM info WHERE company = ? AND name = ? "
                                             "ORDER BY id LIMIT 1")
                            : QStringLiteral("SELECT Check_In_Date FROM info WHERE Icard_No = ? AND name = ? "
                                             "ORDER BY id LIMIT 1");
    const SqlRows r = runSql(DatabaseId::Winsyst, sql, {key, name});
    if (r.isEmpty())
        return {};
    return QDate::fromString(r.rows.first().value(0).toString(), Qt::ISODate);
}

// Success means that the statement ran: unlike updateGuest, an id without a row is not reported.
StoreOutcome setCheckInDate(qint64 id, const QDate& checkInDate)
{
    return outcomeOf(runSql(DatabaseId::Winsyst,
                            QStringLiteral("UPDATE info SET Check_In_Date = ? WHERE id = ?"),
                            {checkInDate.toString(Qt::ISODate), id}));
}

StoreOutcome deleteGuest(qint64 id)
{
    return outcomeOf(runSql(DatabaseId::Winsyst, QStringLiteral("DELETE FROM info WHERE id = ?"), {id}));
}

StoreOutcome deleteGuestsWithIcardNo(const QString& icardNo)
{
    return deleteBoth(QStringLiteral("DELETE FROM info WHERE Icard_No = ?"),
                      QStringLiteral("DELETE FROM queue.offline WHERE ppnoorid = ?"), icardNo);
}

// Removes every guest of that name, whatever the card number, and the queued rows of that name for
// all hotels.
StoreOutcome deleteGuestsNamed(const QString& name)
{
    return deleteBoth(QStringLiteral("DELETE FROM info WHERE name = ?"),
                      QStringLiteral("DELETE FROM queue.offline WHERE name = ?"), name);
}

} // namespace stayvex::data
