// Back to the main menu, with the warnings about incomplete and expired stays;
// and Delete, which removes stored guests from the local store and the queue.

#include "forms/register/frmInd.h"

#include "core/GuestFields.h"
#include "core/StayRules.h"
#include "data/GuestStore.h"
#include "data/GuestStoreEdits.h"
#include "platform/Dialogs.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTreeWidget>

#include <cmath>

namespace stayvex {

namespace {

// Leaving the register goes through the listed stays twice, first for incomplete records and then
// for expired ones; both rounds write to the same notice frame (F9, L3, Tdue) and ask before going
// on if they found something. Deleting takes one of two ways. With rows in ListView2 it removes
// the guest whose row id is in Text6, then that guest's queue entry. With ListView2 empty, a code
// typed into Remarks opens a deletion by the card number or name in the find box.
const QString kStillExit = QStringLiteral("Do You Want To Still Exit?");
const QString kRecordDeleted = QStringLiteral("Record Deleted");

} // namespace

void frmInd::lvButtons_H12_Click()
{
    // The questions below wait for the operator, and the form may be destroyed meanwhile; alive
    // turns null then, and no member may be touched.
    const QPointer<frmInd> alive(this);
    if (registerModule().UpdateRunning == 1) {
        message(QStringLiteral("Updating Files, please wait for few minutes."));
        return;
    }

    setText(QStringLiteral("Tdue"), {});
    setText(QStringLiteral("L3"), QStringLiteral("Following Checked In Records Not Properly Updated"));
    QString notice;
    bool incomplete = false;
    for (const ListedStay& stay : listedStays()) {
        if (stay.isComplete())
            continue;
        control(QStringLiteral("F9"))->show();
        notice += QStringLiteral("\r\n") + stay.idCard;
        incomplete = true;
    }
    // The closing line is added even when no record was incomplete; the text then goes into Tdue
    // without this round showing F9.
    notice += QStringLiteral("\r\nPlease Update Records");
    setText(QStringLiteral("Tdue"), notice);
    if (incomplete && !m_services.dialogs->question(kStillExit))
        return;
    if (!alive)
        return;

    // The second round reuses the same heading and box, so the first list is gone once its
    // question is answered with yes.
    setText(QStringLiteral("Tdue"), {});
    setText(QStringLiteral("L3"), QStringLiteral("Duration of Stay for The Following Record(s) has Expired"));
    const QStringList expired = expiredStayEntries(kLeavingGraceDays);
    notice.clear();
    for (const QString& entry : expired)
        notice += QStringLiteral("\r\n") + entry;
    if (!expired.isEmpty())
        control(QStringLiteral("F9"))->show();
    notice += QStringLiteral("\r\nPlease Check Out OR Edit Duration of Stay");
    setText(QStringLiteral("Tdue"), notice);
    if (!expired.isEmpty() && !m_services.dialogs->question(kStillExit))
        return;
    if (!alive)
        return;

    // The menu is shown before this form closes: by default Qt ends the program when its last
    // visible window closes.
    m_navigator.show(forms::kMainMenu);
    close();
}

void frmInd::lvButtons_H9_Click()
{
    if (control<QTreeWidget>(QStringLiteral("ListView2"))->topLevelItemCount() > 0) {
        // A zero means that no stored guest was loaded into the form, so there is no row to
        // delete.
        const double id = numberAtStart(text(QStringLiteral("Text6")).trimmed());
        if (id == 0) {
            message(QStringLiteral("Select Proper Record"));
            return;
        }
        if (!m_services.dialogs->question(QStringLiteral("Do You Want To Delete ") + text(txt1(0)) +
                                          QStringLiteral(" ?")))
            return;
        // No row has a fractional id: then nothing is deleted.
        if (id == std::floor(id)) {
            const data::StoreOutcome deleted = data::deleteGuest(static_cast<qint64>(id));
            if (!deleted.ok) {
                message(QStringLiteral("The guest could not be deleted: ") + deleted.error);
                return;
            }
        }
        // The queue entry is found by card number, name and nationality, not by row id. It is
        // removed second, so a failure here leaves the guest already gone from the store, as the
        // message says.
        const data::StoreOutcome dequeued =
            offlineDel(text(txt1(4)).trimmed(), text(txt1(0)).trimmed(), QString(data::kIndianNationality));
        if (!dequeued.ok) {
            message(QStringLiteral("The guest was deleted, but not from the off-line list: ") +
                    dequeued.error);
            return;
        }
        message(kRecordDeleted);
        return;
    }

    // A code of 0 closes this way altogether; otherwise Remarks that read as 0 would match it.
    const double code = numberAtStart(m_services.settings->MaintenanceCode());
    if (code != 0 && numberAtStart(text(txt1(7))) == code) {
        const bool byIdCard = control<QAbstractButton>(QStringLiteral("Op1"))->isChecked();
        const bool byName = control<QAbstractButton>(QStringLiteral("Op2"))->isChecked();
        if (!byIdCard && !byName) {
            message(QStringLiteral("Select Option First"));
            return;
        }
        if (!m_services.dialogs->question(QStringLiteral("Do You Want To Delete ") +
                                          text(QStringLiteral("Tsh")) + QStringLiteral(" ?")))
            return;
        const QString key = text(QStringLiteral("Tsh")).trimmed();
        const data::StoreOutcome deleted =
            byIdCard ? data::deleteGuestsWithIcardNo(key) : data::deleteGuestsNamed(key);
        if (!deleted.ok) {
            message(QStringLiteral("The guests could not be deleted: ") + deleted.error);
            return;
        }
        // The code is wiped after a successful deletion, so the next one needs it typed again;
        // after a failure it stays for another try.
        setText(txt1(7), {});
        message(kRecordDeleted);
        return;
    }
    message(QStringLiteral("List is Empty"));
}

} // namespace stayvex
