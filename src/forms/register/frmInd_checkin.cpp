// Check-In: the guest's fields and photo are checked, the guest is kept in the
// local store, the list is refreshed, expired stays block, the portal is asked
// about an open stay elsewhere, and the stay is recorded; the new record's
// edit page opens in the browser pane.

#include "forms/register/frmInd.h"

#include "core/GuestFields.h"
#include "core/PageUrl.h"
#include "core/PhotoKey.h"
#include "core/PortalRequests.h"
#include "core/SessionState.h"
#include "core/SqlLiteral.h"
#include "core/StayRules.h"
#include "data/GuestStore.h"
#include "net/Lookup.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PagePane.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "ui/LookupTargets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPointer>
#include <QTimeEdit>
#include <QTreeWidget>

namespace stayvex {

namespace {

// Check-in runs as a chain of gates, and the first one that refuses ends it with a message or a
// notice. The button handler checks the form, the list and the photograph, stores the guest
// locally, refreshes the list and looks for expired stays; only then does SendCheckIn ask the
// portal about an open stay and send the request. Answers come back through hidden boxes: Text3
// and Text4 for the open stay, Ta for the new record. The request's keys and the stored-guest flag
// are module-level and outlive the form, so the order in which they are set and cleared matters.
const QString kEnterDataProperly = QStringLiteral("Enter Data properly");
const QString kSelectIdType = QStringLiteral("SELECT ID TYPE PROPERLY");

} // namespace

// Nothing is stored or sent until the form, duplicate and photograph checks have passed. The local
// save comes before the first portal request, so a portal that can't be reached doesn't cost the
// operator the typed guest.
void frmInd::lvButtons_H2_Click()
{
    const QPointer<frmInd> alive(this);
    control(QStringLiteral("cmdoff"))->setEnabled(false);

    const QDate today = m_services.clock->today();
    if (const QString refusal = durationRefusal(text(txt1(6))); !refusal.isEmpty()) {
        message(refusal);
        return;
    }
    const QDate checkInDate = control<QDateEdit>(QStringLiteral("D2"))->date();
    if (const QString refusal = checkInDateRefusal(checkInDate, today); !refusal.isEmpty()) {
        message(refusal);
        return;
    }
    for (int i : {0, 1, 4, 2, 3}) {
        if (text(txt1(i)).isEmpty()) {
            message(kEnterDataProperly);
            return;
        }
    }
    // Remarks, txt1(7), is not among the required fields; Duration, txt1(6), was judged by
    // durationRefusal above.
    if (C1()->currentText().isEmpty() || text(txt1(5)).isEmpty()) {
        message(kEnterDataProperly);
        return;
    }

    const QString type = C1()->currentText();
    const bool corporate = type == kCorporateType;
    const QString idCard = text(txt1(4)).trimmed();
    const QString name = text(txt1(0)).trimmed();
    QTreeWidget* list = listview1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // A card number identifies an ordinary guest by itself, but for a corporate guest this
        // field holds the company, which several guests may share, so the name must match too.
        // With a listed guest RAVI of company ABC, a corporate ANIL of ABC passes and a second
        // RAVI of ABC is refused.
        const bool sameCard = row->text(3).trimmed() == idCard;
        if (sameCard && (!corporate || row->text(1).trimmed() == name)) {
            message(QStringLiteral("GUEST ALREADY CHECKED IN "));
            return;
        }
    }

    // The picture's path is worked out from the ID type, card number and name, so changing one of
    // these after the photo was taken can make the check look for another file.
    const PhotoPath photo =
        photoFilePath(m_services.folder->pic(), photoKey(type, text(txt1(4)), text(txt1(0))));
    if (!photo.ok()) {
        message(photo.refusal);
        return;
    }
    if (!QFileInfo(photo.path).isFile()) {
        message(QStringLiteral("Photograph/ID Card Picture Missing"));
        return;
    }

    // A flag of 0 means no stored row is known, so the guest is saved as new; otherwise the
    // existing row is updated. Only an ID type still at SELECT makes updateInPlace stop the
    // check-in.
    if (registerModule().GuestStoredLocally == 0)
        cmdoff_Click();
    else if (!updateInPlace())
        return;

    // A portal that cannot send the list will not take the check-in either;
    // the guest is saved, and the operator tries again.
    const bool reached = refreshCheckedInList(false);
    if (!alive)
        return;
    // The flag is cleared whether or not the portal was reached, but only after the save above has
    // used it. Left at 1, it would make the next guest's check-in try an update instead of a new
    // save.
    registerModule().GuestStoredLocally = 0;
    if (!reached)
        return;
    if (checkInBlockedByExpiredStays())
        return;
    SendCheckIn();
}

bool frmInd::updateInPlace()
{
    if (C1()->currentText() == QLatin1String("SELECT")) {
        message(kSelectIdType);
        return false;
    }
    const std::optional<qint64> id = storedRowOfGuest();
    if (!id)
        return true; // the stored row is gone: nothing to update, the check-in goes on

    // The texts as typed; the upper-casing comes with the request.
    const data::GuestDetails guest = guestFromForm();
    const data::StoreOutcome updated = data::updateGuest(*id, guest, std::nullopt);
    if (!updated.ok)
        message(QStringLiteral("The guest could not be saved: ") + updated.error);
    return true;
}

// Judges the rows now in listview1, so it must run after the refresh. When it blocks, Tdue gets
// one entry per line and Command5 is shown, whose handler builds the list again with the same
// grace days.
bool frmInd::checkInBlockedByExpiredStays()
{
    control(QStringLiteral("Command5"))->hide();
    setText(QStringLiteral("L3"), {});
    setText(QStringLiteral("Tdue"), {});
    setText(QStringLiteral("L3"),
            QStringLiteral("Duration of Stay for The Following Record(s) has Expired.     "
                           "Please Check-Out or Edit Duration of Stay first."));
    const QStringList expired = expiredStayEntries(kCheckInGraceDays);
    if (expired.isEmpty())
        return false;
    QString notice;
    for (const QString& entry : expired)
        notice += QStringLiteral("\r\n") + entry;
    setText(QStringLiteral("Tdue"), notice);
    control(QStringLiteral("Command5"))->show();
    control(QStringLiteral("F9"))->show();
    return true;
}

void frmInd::SendCheckIn()
{
    const QPointer<frmInd> alive(this);
    // The boxes are emptied so that an open stay found for an earlier guest can't be taken for
    // this one's: Text4 is compared with the card number below.
    for (const char* box : {"Text4", "Text5", "Text3", "Text8"})
        setText(QString::fromLatin1(box), {});

    // The fields are checked again because the refresh waited on the portal, and the form may have
    // changed since the button was pressed.
    for (int i : {0, 1, 4, 2, 3}) {
        if (text(txt1(i)).isEmpty()) {
            message(kEnterDataProperly);
            return;
        }
    }
    if (C1()->currentText().isEmpty() || text(txt1(5)).isEmpty() || text(txt1(6)).isEmpty()) {
        message(kEnterDataProperly);
        return;
    }
    if (C1()->currentText() == QLatin1String("SELECT")) {
        message(kSelectIdType);
        return;
    }
    // This comes before the keys are read, so the form and the request carry the same text.
    // Duration (6) is sent as a number and the check-out Remarks (8) are no part of a check-in, so
    // both are left out.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        setText(txt1(i), text(txt1(i)).toUpper());

    SessionState& s = session();
    CheckInKeys& r = registerModule().CheckInRequest;
    r.hname = text(QStringLiteral("Label2(2)"));
    r.vname = text(txt1(0));
    r.fname = text(txt1(1));
    r.adrs = text(txt1(2));
    r.phno = text(txt1(3));
    r.idtype = C1()->currentText();
    r.idno = text(txt1(4));
    r.acby = text(txt1(5));
    r.chkindate = portalDateText(control<QDateEdit>(QStringLiteral("D2"))->date());
    r.chkintime = longTimeText(control<QTimeEdit>(QStringLiteral("D1"))->time());
    r.hcode = text(QStringLiteral("Label2(0)"));
    r.entrby = entryStamp(s.OperatorName, m_services.clock->now());

    // Corporate guests skip the lookup: their card field holds a company, and a colleague's open
    // stay would look like their own.
    if (C1()->currentText() != kCorporateType) {
        const QString idCard = text(txt1(4)).trimmed();
        ProcessLookupRequest2(QStringLiteral("Select * From gdata where ICard_No=") + sqlLiteral(idCard) +
                              QStringLiteral(" and status='IN'"));
        if (!alive)
            return;
        if (text(QStringLiteral("Text4")).trimmed() == idCard) {
            QWidget* duplicate = control(QStringLiteral("Label21"));
            setText(QStringLiteral("Label21"),
                    QStringLiteral("Already Checked-In at ") + text(QStringLiteral("Text3")));
            duplicate->show();
            // An open stay in this same hotel ends the check-in, and the list is refreshed so that
            // the record can be opened from it. For a stay in another hotel the operator decides.
            if (text(QStringLiteral("Text3")).trimmed() == text(QStringLiteral("Label2(2)")).trimmed()) {
                message(QStringLiteral(
                    "Record Exists. Double Click Checked In Visitor List To Update Data(If Required)."));
                lvButtons_H3_Click();
                if (alive)
                    duplicate->hide();
                return;
            }
            const bool goOn = m_services.dialogs->question(
                QStringLiteral("Do you want to Check in the Visitor in this Hotel?"));
            if (!alive)
                return;
            duplicate->hide();
            if (!goOn)
                return;
        }
    }

    // These last two keys are filled in only after the duplicate question; the copy is then
    // complete, and the URL is built from it rather than from the shared keys.
    r.dura = plainNumberText(numberAtStart(text(txt1(6))));
    r.remk = text(txt1(7));
    const CheckInKeys keys = r;

    // Today is read afresh, since the lookup and the question may have taken a while, and the
    // check-in date is tested against it once more.
    const QDate today = m_services.clock->today();
    control<QDateEdit>(QStringLiteral("DC"))->setDate(earliestStayDate(today));
    const QString refusal = checkInWindowRefusal(control<QDateEdit>(QStringLiteral("D2"))->date(), today);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }

    s.PostMode = PostMode::CheckIn;
    // Ta is emptied before the request, so a record id found in it afterwards can't be left over
    // from an earlier check-in.
    setText(QStringLiteral("Ta"), {});
    s.RequestUrl = checkInRequestUrl(s.ServerHost, keys);
    const QString url = s.RequestUrl;
    s.ReplyText = PostAndWait(url);
    if (!alive)
        return;
    // A request that never reached the portal is not a silent success: the
    // guest stays saved and queued here, and the operator tries again.
    if (lastRequestFailed())
        message(QStringLiteral("Please Try Again...."));

    // Without an id in Ta no record page is opened. Text1 must be set first, because
    // openRecordPage takes its page from there.
    if (const std::optional<QString> id = checkInRecordId(text(QStringLiteral("Ta")))) {
        setText(QStringLiteral("Text1"),
                recordPagePath(QStringLiteral("gdata_edit.asp"), *id, text(txt1(4))));
        openRecordPage();
    }
    PagePane* wb2 = pane(QStringLiteral("Wb2"));
    wb2->setSilent(true);
    wb2->navigate(securePageUrl(m_services.settings->VendorWebHost(), QStringLiteral("/")));
}

// Field 2 of the answer goes to Text4 and field 3 to Text3, the card number and hotel that
// SendCheckIn compares; changing this order would break its duplicate check.
void frmInd::ProcessLookupRequest2(const QString& sql)
{
    const auto box = [this](const char* name) { return control(QString::fromLatin1(name)); };
    TextBoxLookupTarget target;
    target.emptiesFirst({box("Text2"), box("Text5"), box("Text3"), box("Text8")})
        .fieldEmpties(1, {box("Text4"), box("Text5"), box("Text3"), box("Text8")})
        .field(2, box("Text4"))
        .field(3, box("Text3"))
        .field(4, box("Text5"))
        .field(5, box("Text8"));
    ProcessLookupRequest(lookups::OpenCheckIn, session().ServerHost, sql, target, m_services.folder->temp());
}

} // namespace stayvex
