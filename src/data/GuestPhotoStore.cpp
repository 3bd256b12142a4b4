/*
 * Looks up the guest rows of a card number and writes the photo and its flag into the first one,
 * passing back that row's id.
 */
#include "data/GuestPhotoStore.h"

#include "data/Sql.h"

namespace stayvex::data {

StoreOutcome storePhotoOfIcardNo(const QString& key, const QByteArray& photo)
{
    StoreOutcome outcome;
    bool found = false;
    const QList<GuestListing> rows = guestsWithIcardNo(key, &found);
    // Here found tells whether the query ran, not whether a row matched; an empty list is handled
    // next.
    if (!found) {
        outcome.error = QStringLiteral("the guest store could not be read");
        return outcome;
    }
    if (rows.isEmpty()) {
        outcome.ok = true;
        return outcome;
    }
    const SqlRows r =
        runSql(DatabaseId::Winsyst, QStringLiteral("UPDATE info SET photo = ?, Photo_Flag = 1 WHERE id = ?"),
               {photo, rows.first().id});
    outcome.ok = r.ok && r.rowsAffected == 1;
    outcome.error = r.ok ? QString() : r.error;
    if (outcome.ok)
        outcome.id = rows.first().id;
    return outcome;
}

} // namespace stayvex::data
