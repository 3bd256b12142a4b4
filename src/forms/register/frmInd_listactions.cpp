// The actions on the checked-in list: a double-click (or Enter) on a row
// deletes a duplicate, opens an incomplete record's edit page, picks the guest
// for check-out, opens the Edit Duration or Transfer Room panel, or opens the
// record's view page.

#include "forms/register/frmInd.h"

#include "core/PhotoKey.h"
#include "core/PortalRequests.h"
#include "core/SessionState.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimeEdit>
#include <QTreeWidget>

namespace stayvex {

namespace {

// The order of the tests settles the case where more than one button is checked: Op4 wins over
// Op6, Op6 over Opr, and so on. With none checked the result is None, and rowActionFor still
// decides what that means for the row.
RowOption chosenRowOption(const frmInd& form)
{
    const auto chosen = [&form](const char* name) {
        return form.control<QAbstractButton>(QString::fromLatin1(name))->isChecked();
    };
    if (chosen("Op4"))
        return RowOption::CheckOut;
    if (chosen("Op6"))
        return RowOption::EditDuration;
    if (chosen("Opr"))
        return RowOption::TransferRoom;
    if (chosen("Op5"))
        return RowOption::DeleteDuplicate;
    if (chosen("OP7"))
        return RowOption::ViewReport;
    return RowOption::None;
}

} // namespace

void frmInd::listview1_DblClick()
{
    // A request or a dialog below may outlast the form. The pointer turns null when the form is
    // destroyed, so it is tested after such a wait and before the form is used again.
    const QPointer<frmInd> alive(this);
    QTreeWidget* list = listview1();
    if (list->topLevelItemCount() == 0) {
        message(QStringLiteral("List is Empty"));
        return;
    }
    QTreeWidgetItem* item = list->currentItem();
    // A row can be current without being selected; such a row is not acted on.
    if (!item || !item->isSelected())
        return;
    // The index of the item is used in listedStays(), so that list must keep the order and number
    // of the rows in listview1. The picked row is copied and stays valid when a refresh replaces
    // the items.
    const QList<ListedStay> rows = listedStays();
    const int picked = list->indexOfTopLevelItem(item);
    const ListedStay row = rows.at(picked);

    switch (rowActionFor(chosenRowOption(*this), rows, picked)) {
    case RowAction::Nothing:
        return;
    case RowAction::PermissionDenied:
        message(QStringLiteral("Permission Denied"));
        return;
    case RowAction::DeleteDuplicate: {
        SessionState& s = session();
        s.PostMode = PostMode::None;
        s.RequestUrl = guestPageUrl(s.ServerHost, QStringLiteral("delUNWANTEDIND.asp"),
                                    {{QStringLiteral("memid"), recordIdKey(row.id)}});
        // RequestUrl belongs to the shared session, and another request may overwrite it; the
        // local copy keeps this address for the call.
        const QString url = s.RequestUrl;
        s.ReplyText = PostAndWait(url);
        if (!alive)
            return;
        // The result is read at once, because the refresh below sends requests of its own. It is
        // also handed on as failureShown: if the delete and the reload both fail, "Please Try
        // Again...." appears once, not twice.
        const bool failed = lastRequestFailed();
        message(failed ? QStringLiteral("Please Try Again....") : QStringLiteral("Duplicate Record Deleted"));
        refreshCheckedInList(failed);
        return;
    }
    case RowAction::DuplicateDeleteIt:
        message(QStringLiteral("Duplicate Record,Delete it"));
        return;
    case RowAction::OpenEditPage:
        message(QStringLiteral("Please Update Checked In Record Properly"));
        control(QStringLiteral("F9"))->hide();
        // Text1 receives the page's path before openRecordPage() is called; the view page further
        // down keeps the same order.
        setText(QStringLiteral("Text1"),
                recordPagePath(QStringLiteral("gdata_edit.asp"), recordIdKey(row.id), row.idCard));
        openRecordPage();
        return;
    case RowAction::CheckOutPick: {
        // The trimmed values serve both the text boxes and setCheckOutStay, so the two agree on
        // the guest. The question shows the name and card number as the list holds them.
        const PickedStay stay{row.id.trimmed(), row.idCard.trimmed(), row.name.trimmed(),
                              row.idType.trimmed()};
        setText(QStringLiteral("Text9"), stay.idCard);
        setText(QStringLiteral("Text10"), stay.name);
        setText(QStringLiteral("Text11"), stay.idType);
        setText(QStringLiteral("Text7"), stay.id);
        const bool yes = m_services.dialogs->question(QStringLiteral("Do You Want To Check-Out ") + row.name +
                                                      QStringLiteral("\r\n (ICard No. ") + row.idCard +
                                                      QStringLiteral(")?"));
        if (!alive)
            return;
        const PhotoPath photo = photoFilePath(m_services.folder->pic(), stay.idCard);
        if (photo.ok() && QFileInfo(photo.path).isFile())
            QFile::remove(photo.path);
        if (!yes) {
            // No pick stands any more: a Check-Out now goes without a stay.
            setText(QStringLiteral("Text7"), {});
            setCheckOutStay({});
            return;
        }
        setCheckOutStay(stay);
        // Date and time come from one reading of the clock. With two readings around midnight, D4
        // could show 23:59 while D3 already showed the next day, almost a full day off.
        const QDateTime now = m_services.clock->now();
        control<QTimeEdit>(QStringLiteral("D4"))->setTime(now.time());
        control<QDateEdit>(QStringLiteral("D3"))->setDate(now.date());
        setText(txt1(8), {});
        control(QStringLiteral("F1"))->setEnabled(true);
        message(QStringLiteral("Click on Check Out"));
        if (alive)
            control(QStringLiteral("D3"))->setFocus();
        return;
    }
    case RowAction::EditDurationPanel: {
        control(QStringLiteral("Fr1"))->show();
        control(QStringLiteral("Label1(4)"))->hide();
        auto* localDate = control<QDateEdit>(QStringLiteral("Dl"));
        // The date stays hidden, set to today, until Escape in Td finds the guest's local record
        // and shows the stored date instead.
        localDate->hide();
        localDate->setDate(m_services.clock->today());
        setText(QStringLiteral("Text7"), row.id.trimmed());
        // Text7 is shared: check-out and room transfer write their picks there too. The member
        // keeps the stay this panel was opened for, even if another row is picked while the panel
        // is open.
        m_durationStayId = row.id.trimmed();
        setText(QStringLiteral("Tnam"), row.name);
        setText(QStringLiteral("Lr"), row.room);
        setText(QStringLiteral("Lp"), row.idCard);
        setText(QStringLiteral("Td"), row.duration);
        return;
    }
    case RowAction::TransferRoomPanel:
        setText(QStringLiteral("Lrn"), row.room);
        setText(QStringLiteral("Lrp"), row.idCard);
        setText(QStringLiteral("Trn"), {});
        setText(QStringLiteral("Text7"), row.id.trimmed());
        // As with m_durationStayId, the stay is remembered apart from Text7, so this panel and the
        // duration panel can each hold a different one.
        m_roomStayId = row.id.trimmed();
        control(QStringLiteral("Fr9"))->show();
        return;
    case RowAction::OpenViewPage:
        setText(QStringLiteral("Text1"),
                recordPagePath(QStringLiteral("gdata_viewsw.asp"), recordIdKey(row.id), row.idCard));
        openRecordPage();
        return;
    }
}

} // namespace stayvex
