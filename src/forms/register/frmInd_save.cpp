// "Off-Line Update": saving the guest on the form into the local guest store,
// as a new queued row or over the guest's stored row.

#include "forms/register/frmInd.h"

#include "core/GuestFields.h"
#include "core/PhotoKey.h"
#include "data/GuestStore.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QTimeEdit>

#include <cmath>

namespace stayvex {

// Runs in three stages: the checks, the photo lookup, then one write that either adds a row or
// updates the one storedRowOfGuest found. A failed check or a failed write returns with the button
// still enabled, so the operator can correct the form and click again. Only a successful write
// disables it.
void frmInd::cmdoff_Click()
{
    for (int i : {0, 1, 2, 3}) {
        if (text(txt1(i)).isEmpty()) {
            message(QStringLiteral("Enter Data properly"));
            return;
        }
    }
    if (C1()->currentText().isEmpty() || text(txt1(5)).isEmpty() || text(txt1(6)).isEmpty()) {
        message(QStringLiteral("Enter Data properly"));
        return;
    }
    // The upper-case text goes back into the boxes because storedRowOfGuest, photoKey and
    // guestFromForm read from them afterwards. Doing this later would let the lookup, the photo
    // name and the stored row use different spellings. Box 6 is left out, being read as a number.
    for (int i : {0, 1, 2, 3, 5, 4, 7})
        setText(txt1(i), text(txt1(i)).toUpper());

    const QString type = C1()->currentText();
    // Box 4 holds a card number for every type except the corporate one, where it holds the
    // company. So a blank box 4 is refused here only for the other types, and the corporate type
    // is refused while the ID card search option Op1 is chosen.
    if (type != kCorporateType) {
        if (type == QLatin1String("SELECT")) {
            message(QStringLiteral("SELECT ID TYPE PROPERLY"));
            return;
        }
        if (text(txt1(4)).trimmed().isEmpty()) {
            message(QStringLiteral("Enter Data properly"));
            return;
        }
    } else if (control<QAbstractButton>(QStringLiteral("Op1"))->isChecked()) {
        message(QStringLiteral("INVALID ID TYPE"));
        return;
    }
    const std::optional<qint64> storedId = storedRowOfGuest();

    // A key that cannot name a photo file, or a photo that cannot be read,
    // leaves the guest without a new picture: the operator is told, and the
    // typed guest is stored all the same.
    const PhotoPath photoFile =
        photoFilePath(m_services.folder->pic(), photoKey(type, text(txt1(4)), text(txt1(0))));
    // Stays without a value when the key is refused, when no photo file exists or when the file
    // cannot be opened. Only the missing file passes without a message.
    std::optional<QByteArray> photo;
    if (!photoFile.ok()) {
        message(photoFile.refusal);
    } else if (QFile::exists(photoFile.path)) {
        QFile file(photoFile.path);
        if (file.open(QIODevice::ReadOnly))
            photo = file.readAll();
        else
            message(QStringLiteral("The photograph file could not be read: ") + file.errorString());
    }

    const data::GuestDetails guest = guestFromForm();

    if (!storedId) {
        const data::StoreOutcome added = data::addGuest(guest, photo);
        if (!added.ok) {
            message(QStringLiteral("The guest could not be saved: ") + added.error);
            return;
        }
        offlinetmp();
        control(QStringLiteral("cmdoff"))->setEnabled(false);
        message(QStringLiteral("Record Added"));
        return;
    }
    const data::StoreOutcome updated = data::updateGuest(*storedId, guest, photo);
    if (!updated.ok) {
        message(QStringLiteral("The guest could not be saved: ") + updated.error);
        return;
    }
    // Set only after the update has succeeded, so a failed write leaves the flag as the search set
    // it.
    registerModule().GuestStoredLocally = 1;
    control(QStringLiteral("cmdoff"))->setEnabled(false);
    message(QStringLiteral("Record Updated"));
}

// Finds the row to overwrite; no value means the guest is added as a new one. Card holders are
// matched by card number, the first listing winning if there are several. Corporate guests have no
// card number, so they are matched by the row id in Text6.
std::optional<qint64> frmInd::storedRowOfGuest() const
{
    if (C1()->currentText() != kCorporateType) {
        const QList<data::GuestListing> rows = data::guestsWithIcardNo(text(txt1(4)).trimmed());
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first().id;
    }
    // No row has an id of 0 or below, or a fractional one.
    const double id = numberAtStart(text(QStringLiteral("Text6")).trimmed());
    // For example, 12 passes, while 12.5 differs from its floor of 12 and counts as no row. The
    // test comes before the cast, which would otherwise cut 12.5 down to the id of another guest.
    if (id <= 0 || id != std::floor(id))
        return std::nullopt;
    if (const std::optional<data::StoredGuest> row = data::guestById(static_cast<qint64>(id)))
        return row->id;
    return std::nullopt;
}

data::GuestDetails frmInd::guestFromForm() const
{
    const QString type = C1()->currentText();
    const bool corporate = type == kCorporateType;
    data::GuestDetails guest;
    guest.name = text(txt1(0));
    guest.fatherName = text(txt1(1));
    guest.address = text(txt1(2));
    guest.phone = text(txt1(3));
    guest.idType = type;
    // Exactly one of these two fields takes box 4 and the other stays empty: a corporate guest
    // with "ACME" there gets company "ACME" and no card number.
    guest.icardNo = corporate ? QString() : text(txt1(4));
    guest.company = corporate ? text(txt1(4)) : QString();
    guest.checkInDate = control<QDateEdit>(QStringLiteral("D2"))->date();
    guest.checkInTime = longTimeText(control<QTimeEdit>(QStringLiteral("D1"))->time());
    guest.accompaniedBy = text(txt1(5));
    guest.duration = numberAtStart(text(txt1(6)));
    guest.remarks = text(txt1(7));
    return guest;
}

} // namespace stayvex
