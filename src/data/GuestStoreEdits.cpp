#include "data/GuestStoreEdits.h"

#include "data/Sql.h"

namespace stayvex::data {

namespace {

StoreOutcome outcome(const SqlRows& r)
{
    StoreOutcome o;
    o.ok = r.ok;
    o.error = r.error;
    return o;
}

// The guest store and the queue are separate files: each delete stands alone.
StoreOutcome deleteBoth(const QString& infoSql, const QString& offlineSql, const QString& key)
{
    const StoreOutcome stored = outcome(runSql(DatabaseId::Winsyst, infoSql, {key}));
    const StoreOutcome queued = outcome(runSql(DatabaseId::Offlinedata, offlineSql, {key}));
    if (!stored.ok)
        return stored;
    return queued;
}

} // namespace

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

StoreOutcome setCheckInDate(qint64 id, const QDate& checkInDate)
{
    return outcome(runSql(DatabaseId::Winsyst,
                          QStringLiteral("UPDATE info SET Check_In_Date = ? WHERE id = ?"),
                          {checkInDate.toString(Qt::ISODate), id}));
}

StoreOutcome deleteGuest(qint64 id)
{
    return outcome(runSql(DatabaseId::Winsyst, QStringLiteral("DELETE FROM info WHERE id = ?"), {id}));
}

StoreOutcome deleteGuestsWithIcardNo(const QString& icardNo)
{
    return deleteBoth(QStringLiteral("DELETE FROM info WHERE Icard_No = ?"),
                      QStringLiteral("DELETE FROM offline WHERE ppnoorid = ?"), icardNo);
}

StoreOutcome deleteGuestsNamed(const QString& name)
{
    return deleteBoth(QStringLiteral("DELETE FROM info WHERE name = ?"),
                      QStringLiteral("DELETE FROM offline WHERE name = ?"), name);
}

} // namespace stayvex::data
