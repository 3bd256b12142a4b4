#pragma once

#include "data/GuestStore.h"

#include <QDate>
#include <QString>

namespace stayvex::data {

// Changes to the local guest store and the off-line queue made from the
// checked-in list and the register's Delete button. Every value is bound.

// The local check-in date of a listed guest for the check-out: the first row
// with Icard_No = key (for a corporate guest company = key) and this name; an
// invalid date when there is none.
QDate localCheckInDate(const QString& key, const QString& name, bool corporate);

// Corrects the local check-in date of a stored guest (Edit Duration).
StoreOutcome setCheckInDate(qint64 id, const QDate& checkInDate);

// Deletes the stored guest of that id.
StoreOutcome deleteGuest(qint64 id);

// The maintenance deletion: every stored guest with this identity-card number
// (or name), and every queued row with it, of any hotel and nationality.
StoreOutcome deleteGuestsWithIcardNo(const QString& icardNo);
StoreOutcome deleteGuestsNamed(const QString& name);

} // namespace stayvex::data
