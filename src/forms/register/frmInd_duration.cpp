// The Edit Duration and Transfer Room panels, and the notice frame with the
// expired stays.

#include "forms/register/frmInd.h"

#include "core/GuestFields.h"
#include "core/PortalRequests.h"
#include "core/SessionState.h"
#include "core/StayRules.h"
#include "data/GuestStore.h"
#include "data/GuestStoreEdits.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QDateEdit>
#include <QPointer>

namespace stayvex {

namespace {

// Each panel sends its change for the stay id kept when the panel was filled (m_durationStayId,
// m_roomStayId), not for the row now selected in the list. Input is checked first, then the
// request goes out, and the panel closes only if the request did not fail. The list is not
// refreshed here; a message asks the operator to do it. The notice handlers work on the frame that
// Check-In and Back also fill.
const QString kTryAgain = QStringLiteral("Please Try Again....");

} // namespace

void frmInd::Command2_Click()
{
    // PostAndWait may return after the form is gone, so alive is tested before any control is
    // touched again.
    const QPointer<frmInd> alive(this);
    const QString duration = text(QStringLiteral("Td"));
    if (const QString refusal = editedDurationRefusal(duration); !refusal.isEmpty()) {
        message(refusal);
        return;
    }
    SessionState& s = session();
    s.PostMode = PostMode::None;
    s.RequestUrl = guestPageUrl(s.ServerHost, QStringLiteral("editduraind.asp"),
                                {{QStringLiteral("sid"), m_durationStayId},
                                 {QStringLiteral("dura"), plainNumberText(numberAtStart(duration))},
                                 {QStringLiteral("hcode"), text(QStringLiteral("Label2(0)"))}});
    const QString url = s.RequestUrl;
    s.ReplyText = PostAndWait(url);
    if (!alive)
        return;
    if (lastRequestFailed()) {
        message(kTryAgain); // the panel stays open with what was typed
        return;
    }

    auto* localDate = control<QDateEdit>(QStringLiteral("Dl"));
    // isHidden reports the date box's own state, while isVisible would also be false whenever the
    // whole form is hidden, for instance behind its tray icon.
    if (!localDate->isHidden()) {
        const std::optional<data::LocalGuest> local = data::findLocalGuest(
            text(QStringLiteral("Lp")).trimmed(), text(QStringLiteral("Tnam")).trimmed());
        // A guest without a local row has no local date to correct, and the step is skipped.
        if (local) {
            const data::StoreOutcome saved = data::setCheckInDate(local->row.id, localDate->date());
            if (!saved.ok)
                message(QStringLiteral("The local check-in date could not be saved: ") + saved.error);
        }
    }
    // Closing must come after the local save, because it resets Dl to today and empties Tnam, and
    // both are read above.
    Command3_Click();
    message(QStringLiteral("Please Refresh Checked_In List"));
}

void frmInd::Command3_Click()
{
    control(QStringLiteral("Fr1"))->hide();
    control(QStringLiteral("Label1(4)"))->hide();
    auto* localDate = control<QDateEdit>(QStringLiteral("Dl"));
    localDate->hide();
    localDate->setDate(m_services.clock->today());
    setText(QStringLiteral("Tnam"), {});
}

void frmInd::Command10_Click()
{
    const QPointer<frmInd> alive(this);
    const QString newRoom = text(QStringLiteral("Trn"));
    // The refusal is judged on the old and new room together, before any request is made.
    if (const QString refusal = roomTransferRefusal(text(QStringLiteral("Lrn")), newRoom);
        !refusal.isEmpty()) {
        message(refusal);
        return;
    }
    SessionState& s = session();
    s.PostMode = PostMode::None;
    s.RequestUrl = guestPageUrl(s.ServerHost, QStringLiteral("chngroomIND.asp"),
                                {{QStringLiteral("sid"), m_roomStayId},
                                 {QStringLiteral("rmn"), newRoom.trimmed()},
                                 {QStringLiteral("hcode"), hotelCode()}});
    const QString url = s.RequestUrl;
    s.ReplyText = PostAndWait(url);
    if (!alive)
        return;
    // On failure the panel stays open with the new room still typed, so OK can be pressed again.
    if (lastRequestFailed()) {
        message(kTryAgain);
        return;
    }
    setText(QStringLiteral("Text7"), {});
    setText(QStringLiteral("Trn"), {});
    control(QStringLiteral("Fr9"))->hide();
    message(QStringLiteral("Please Refresh Checked-In List."));
}

// Nothing is sent, and m_roomStayId keeps its value.
void frmInd::Command9_Click()
{
    setText(QStringLiteral("Lrn"), {});
    setText(QStringLiteral("Lrp"), {});
    setText(QStringLiteral("Trn"), {});
    control(QStringLiteral("Fr9"))->hide();
}

// Only the frame and its heading are reset; the entries stay in Tdue until a handler next writes
// it.
void frmInd::Command4_Click()
{
    control(QStringLiteral("F9"))->hide();
    setText(QStringLiteral("L3"), {});
}

// Builds the expired list again from the rows as they stand, so a stay just checked out or
// extended drops off only after the list was refreshed. The button is hidden first and comes back
// only while expired stays remain. With one entry X, Tdue holds X on its second line and the
// request to check out or edit on its third.
void frmInd::Command5_Click()
{
    control(QStringLiteral("Command5"))->hide();
    setText(QStringLiteral("L3"), {});
    setText(QStringLiteral("Tdue"), {});
    setText(QStringLiteral("L3"), QStringLiteral("Duration of Stay for The Following Record(s) has Expired"));
    const QStringList expired = expiredStayEntries(kCheckInGraceDays);
    QString notice;
    for (const QString& entry : expired)
        notice += QStringLiteral("\r\n") + entry;
    if (!expired.isEmpty()) {
        control(QStringLiteral("Command5"))->show();
        control(QStringLiteral("F9"))->show();
    }
    notice += QStringLiteral("\r\nPlease Check Out OR Edit Duration of Stay");
    setText(QStringLiteral("Tdue"), notice);
}

} // namespace stayvex
