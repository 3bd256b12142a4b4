/*
 * Reads and writes guest rows in the info table of one database and the waiting guests in the
 * offline table of another. Single-row reads and searches build their SELECT from a fixed
 * condition plus bound values, and both ways of saving a guest share one ordered list of values.
 * Two bulk functions avoid a query per guest: they read the rows once and match them in memory,
 * through keys folded to compare as the text columns do. Write results pass through outcomeOf,
 * which copies only the success flag and the error.
 */
#include "data/GuestStore.h"

#include <QHash>
#include <QSet>

#include "data/Sql.h"

namespace stayvex::data {

namespace {

// The order is a contract with storedGuest, which reads by position: id is 0 and photo is 15. A
// new column goes at the end, or the indexes there must move with it.
const QString kRowColumns = QStringLiteral(
    "id, name, Father_Name, Address, Phone_Mobile_No, ID_Type, Icard_No, Check_In_Date, Check_In_Time, "
    "Photo_Flag, Accompanied_By, Visit_Count, company, Duration, Remarks, photo");
const QString kListingColumns = QStringLiteral("id, name, ID_Type, Icard_No, company");

StoredGuest storedGuest(const QVariantList& v)
{
    StoredGuest g;
    g.id = v.value(0).toLongLong();
    g.name = v.value(1).toString();
    g.fatherName = v.value(2).toString();
    g.address = v.value(3).toString();
    g.phone = v.value(4).toString();
    g.idType = v.value(5).toString();
    g.icardNo = v.value(6).toString();
    g.checkInDate = QDate::fromString(v.value(7).toString(), Qt::ISODate);
    g.checkInTime = v.value(8).toString();
    g.photoFlag = v.value(9).toInt();
    g.accompaniedBy = v.value(10).toString();
    g.visitCount = v.value(11).toInt();
    g.company = v.value(12).toString();
    if (!v.value(13).isNull())
        g.duration = v.value(13).toDouble();
    g.remarks = v.value(14).toString();
    g.photo = v.value(15).toByteArray();
    return g;
}

// The condition is fixed SQL text with one placeholder, to which the key is bound. An empty list
// can mean no match or a failed query; only ok tells them apart.
QList<GuestListing> listings(const QString& where, const QString& key, bool* ok)
{
    const SqlRows r =
        runSql(DatabaseId::Winsyst,
               QStringLiteral("SELECT %1 FROM info WHERE %2 ORDER BY id").arg(kListingColumns, where), {key});
    if (ok)
        *ok = r.ok;
    QList<GuestListing> out;
    // The braces fill GuestListing by position, so kListingColumns and the fields of that struct
    // must keep the same order.
    for (const QVariantList& v : r.rows)
        out.append({v.value(0).toLongLong(), v.value(1).toString(), v.value(2).toString(),
                    v.value(3).toString(), v.value(4).toString()});
    return out;
}

// Turns a key into a LIKE pattern for "begins with": 5_a% becomes 5\_a\%%, where only the last %
// is a wildcard. An empty key gives a bare %, which matches every row whose column is not NULL.
QString likePrefix(const QString& key)
{
    QString escaped = key;
    // Backslashes are doubled first; done later, this would also double the ones put before % and
    // _ and undo their escaping.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return escaped + QLatin1Char('%');
}

// The twelve values stand in the order of the columns in both addGuest and updateGuest; a change
// here must be made in both statements too.
QVariantList detailValues(const GuestDetails& g)
{
    return {g.name,        g.fatherName,    g.address,  g.phone,
            g.idType,      g.icardNo,       g.company,  g.checkInDate.toString(Qt::ISODate),
            g.checkInTime, g.accompaniedBy, g.duration, g.remarks};
}

std::optional<StoredGuest> firstRow(const QString& where, const QVariantList& values)
{
    const SqlRows r = runSql(
        DatabaseId::Winsyst,
        QStringLiteral("SELECT %1 FROM info WHERE %2 ORDER BY id LIMIT 1").arg(kRowColumns, where), values);
    if (r.isEmpty())
        return std::nullopt;
    return storedGuest(r.rows.first());
}

} // namespace

StoreOutcome outcomeOf(const SqlRows& r)
{
    StoreOutcome o;
    o.ok = r.ok;
    o.error = r.error;
    return o;
}

StoreOutcome addGuest(const GuestDetails& guest, const std::optional<QByteArray>& photo)
{
    QString sql = QStringLiteral(
        "INSERT INTO info (name, Father_Name, Address, Phone_Mobile_No, ID_Type, Icard_No, company, "
        "Check_In_Date, Check_In_Time, Accompanied_By, Duration, Remarks, Visit_Count");
    QVariantList values = detailValues(guest);
    values << 1;
    // Twelve details and the visit count fill 13 placeholders. A photo adds a 14th, while its flag
    // is the literal 1 in the statement.
    if (photo) {
        sql += QStringLiteral(", photo, Photo_Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
        values << *photo;
    } else {
        sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }
    const SqlRows r = runSql(DatabaseId::Winsyst, sql, values);
    StoreOutcome o = outcomeOf(r);
    if (o.ok)
        o.id = r.lastInsertId.toLongLong();
    return o;
}

StoreOutcome updateGuest(qint64 id, const GuestDetails& guest, const std::optional<QByteArray>& photo)
{
    // clang-format off
    QString sql = QStringLiteral(
        "UPDATE info SET name = ?, Father_Name = ?, Address = ?, Phone_Mobile_No = ?, ID_Type = ?, "
        "Icard_No = ?, company = ?, Check_In_Date = ?, Check_In_Time = ?, Accompanied_By = ?, "
        "Duration = ?, Remarks = ?, Visit_Count = COALESCE(Visit_Count, 0) + 1");
    // clang-format on
    QVariantList values = detailValues(guest);
    if (photo) {
        sql += QStringLiteral(", photo = ?, Photo_Flag = 1");
        values << *photo;
    }
    // The id is bound last because its placeholder comes after those of the details and the
    // optional photo.
    sql += QStringLiteral(" WHERE id = ?");
    values << id;
    const SqlRows r = runSql(DatabaseId::Winsyst, sql, values);
    StoreOutcome o = outcomeOf(r);
    // An UPDATE that matches no row is no error in SQL, so a row deleted in the meantime shows
    // only in the count.
    if (o.ok && r.rowsAffected == 0) {
        o.ok = false;
        o.error = QStringLiteral("the stored row is no longer there");
    }
    o.id = id;
    return o;
}

std::optional<StoredGuest> guestById(qint64 id)
{
    return firstRow(QStringLiteral("id = ?"), {id});
}

QList<GuestListing> guestsWithIcardNo(const QString& key, bool* ok)
{
    return listings(QStringLiteral("Icard_No = ?"), key, ok);
}

QList<GuestListing> guestsWithNameStarting(const QString& key, bool* ok)
{
    return listings(QStringLiteral("name LIKE ? ESCAPE '\\'"), likePrefix(key), ok);
}

QList<GuestListing> guestsWithMobileStarting(const QString& key, bool* ok)
{
    return listings(QStringLiteral("Phone_Mobile_No LIKE ? ESCAPE '\\'"), likePrefix(key), ok);
}

std::optional<LocalGuest> findLocalGuest(const QString& idOrCompany, const QString& name)
{
    // A card match wins even over a company match with a lower id; the company is tried only when
    // no card row is found.
    if (auto row = firstRow(QStringLiteral("Icard_No = ? AND name = ?"), {idOrCompany, name}))
        return LocalGuest{*row, false};
    if (auto row = firstRow(QStringLiteral("company = ? AND name = ?"), {idOrCompany, name}))
        return LocalGuest{*row, true};
    return std::nullopt;
}

namespace {

// How the store's text columns compare (SQLite's NOCASE): A-Z as a-z, every
// other character as it stands.
QString foldedAsColumns(const QString& text)
{
    QString folded = text;
    // Only A-Z are folded: toLower would also change letters such as É and so match texts that the
    // columns hold to be different.
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// The zero character keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would
// both give "abc".
QString storeKey(const QVariant& idOrCompany, const QVariant& name)
{
    return foldedAsColumns(idOrCompany.toString()) + QChar(0) + foldedAsColumns(name.toString());
}

} // namespace

QList<std::optional<LocalCheckIn>> findLocalCheckIns(const QList<GuestKey>& guests)
{
    // The result keeps the order and length of the input; a guest without a matching row stays
    // nullopt at its index.
    QList<std::optional<LocalCheckIn>> out(guests.size());
    if (guests.isEmpty())
        return out;
    // The first row (by id) of every card number and name, and of every
    // company and name; a NULL column matches nothing, as in SQL.
    const SqlRows r =
        runSql(DatabaseId::Winsyst,
               QStringLiteral("SELECT Icard_No, company, name, Check_In_Date FROM info ORDER BY id"));
    QHash<QString, QDate> byCard;
    QHash<QString, QDate> byCompany;
    for (const QVariantList& v : r.rows) {
        if (v.value(2).isNull())
            continue;
        const QDate date = QDate::fromString(v.value(3).toString(), Qt::ISODate);
        // Rows arrive by id, so keeping the first one per key gives the row that ORDER BY id LIMIT
        // 1 would. A row whose date cannot be parsed still takes its key, with an invalid date,
        // and a later row does not replace it.
        const auto keepFirst = [&date](QHash<QString, QDate>& rows, const QString& key) {
            if (!rows.contains(key))
                rows.insert(key, date);
        };
        if (!v.value(0).isNull())
            keepFirst(byCard, storeKey(v.value(0), v.value(2)));
        if (!v.value(1).isNull())
            keepFirst(byCompany, storeKey(v.value(1), v.value(2)));
    }
    // Cards are looked up before companies, the same precedence as in findLocalGuest.
    for (qsizetype i = 0; i < guests.size(); ++i) {
        const QString key = storeKey(guests.at(i).idOrCompany, guests.at(i).name);
        if (auto it = byCard.constFind(key); it != byCard.constEnd())
            out[i] = LocalCheckIn{*it, false};
        else if (auto co = byCompany.constFind(key); co != byCompany.constEnd())
            out[i] = LocalCheckIn{*co, true};
    }
    return out;
}

QList<QueuedGuest> queuedGuests(const QString& hotelCode, bool* ok)
{
    const SqlRows r =
        runSql(DatabaseId::Offlinedata,
               QStringLiteral(
                   "SELECT ppnoorid, name FROM offline WHERE nationality = ? AND hcode = ? ORDER BY rowid"),
               {QString(kIndianNationality), hotelCode});
    if (ok)
        *ok = r.ok;
    QList<QueuedGuest> out;
    for (const QVariantList& v : r.rows)
        out.append({v.value(0).toString(), v.value(1).toString()});
    return out;
}

StoreOutcome queueGuest(const QString& ppnoorid, const QString& name, const QString& hotelCode)
{
    return outcomeOf(
        runSql(DatabaseId::Offlinedata,
               QStringLiteral("INSERT INTO offline (ppnoorid, name, nationality, hcode) VALUES (?, ?, ?, ?)"),
               {ppnoorid, name, QString(kIndianNationality), hotelCode}));
}

namespace {

const QString kDequeueSql =
    QStringLiteral("DELETE FROM offline WHERE ppnoorid = ? AND name = ? AND nationality = ? AND hcode = ?");

} // namespace

StoreOutcome dequeueGuest(const QString& ppnoorid, const QString& name, const QString& nationality,
                          const QString& hotelCode)
{
    return outcomeOf(runSql(DatabaseId::Offlinedata, kDequeueSql, {ppnoorid, name, nationality, hotelCode}));
}

StoreOutcome dequeueGuests(const QList<QueueKey>& guests, const QString& nationality,
                           const QString& hotelCode)
{
    // The queue is short and the list of guests long: the hotel's queued rows
    // are read once and only those a guest matches, as the columns compare,
    // are deleted.
    const SqlRows queued = runSql(
        DatabaseId::Offlinedata,
        QStringLiteral("SELECT rowid, ppnoorid, name FROM offline WHERE nationality = ? AND hcode = ?"),
        {nationality, hotelCode});
    // One return serves two cases: a failed read passes on its error, and an empty queue counts as
    // success with nothing to delete.
    if (!queued.ok || queued.rows.isEmpty())
        return outcomeOf(queued);
    QSet<QString> keys;
    keys.reserve(guests.size());
    for (const QueueKey& g : guests)
        keys.insert(storeKey(g.ppnoorid, g.name));
    // Each entry is the value list for one run of the DELETE. Going by rowid removes exactly the
    // rows matched here, and two queued rows with the same texts are both collected.
    QList<QVariantList> matched;
    for (const QVariantList& v : queued.rows) {
        // NULL equals nothing.
        if (!v.value(1).isNull() && !v.value(2).isNull() && keys.contains(storeKey(v.value(1), v.value(2))))
            matched.append({v.value(0)});
    }
    // With no match no statement runs, and the outcome is still a success.
    StoreOutcome o;
    o.ok = true;
    if (!matched.isEmpty())
        o.ok = runForEach(DatabaseId::Offlinedata, QStringLiteral("DELETE FROM offline WHERE rowid = ?"),
                          matched, &o.error);
    return o;
}

} // namespace stayvex::data
