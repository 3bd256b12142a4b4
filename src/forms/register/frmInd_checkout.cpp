// Check-Out: the stay picked from the checked-in list is closed at the portal
// with the date, time and remarks of the check-out frame.

#include "forms/register/frmInd.h"

#include "core/GuestFields.h"
#include "core/PhotoKey.h"
#include "core/PortalRequests.h"
#include "core/SessionState.h"
#include "core/StayRules.h"
#include "data/GuestStoreEdits.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QTimeEdit>

namespace stayvex {

void frmInd::setCheckOutStay(const PickedStay& stay)
{
    m_checkOutStay = stay;
    // The check-out frame's heading names the stay that Check-Out closes.
    QLabel* heading = control<QLabel>(QStringLiteral("Label22"));
    QString caption = QStringLiteral("Check Out");
    if (!stay.id.isEmpty()) {
        const QString who = QStringLiteral("%1 (ICard No. %2)").arg(stay.name, stay.idCard);
        caption += QStringLiteral(": ") + heading->fontMetrics().elidedText(
                                              who, Qt::ElideMiddle,
                                              heading->width() - heading->fontMetrics().horizontalAdvance(
                                                                     caption + QStringLiteral(":   ")));
        heading->setToolTip(who);
    } else {
        heading->setToolTip({});
    }
    heading->setText(caption);
}

void frmInd::lvButtons_H1_Click()
{
    const QPointer<frmInd> alive(this);
    const QDate today = m_services.clock->today();
    const QDate checkOutDate = control<QDateEdit>(QStringLiteral("D3"))->date();
    if (checkOutDate <= today)
        control<QDateEdit>(QStringLiteral("DC"))->setDate(earliestStayDate(today));

    // The stay the operator confirmed for check-out, whatever was picked since.
    const PickedStay stay = m_checkOutStay;
    const QDate localCheckIn = data::localCheckInDate(stay.idCard, stay.name, stay.idType == kCorporateType);
    if (const QString refusal = checkOutDateRefusal(checkOutDate, today, localCheckIn); !refusal.isEmpty()) {
        message(refusal);
        return;
    }

    SessionState& s = session();
    const CheckOutKeys keys{.sid = stay.id,
                            .dt = portalDateText(checkOutDate),
                            .tm = longTimeText(control<QTimeEdit>(QStringLiteral("D4"))->time()),
                            .hcode = text(QStringLiteral("Label2(0)")),
                            .uchk = entryStamp(s.OperatorName, m_services.clock->now()),
                            .remk = text(txt1(8)).trimmed()};
    control(QStringLiteral("F1"))->setEnabled(false);
    setCheckOutStay({});

    // The transport tells the operator the outcome; a failed request reads as
    // "Please Try Again....".
    s.PostMode = PostMode::CheckOut;
    s.RequestUrl = checkOutRequestUrl(s.ServerHost, keys);
    const QString url = s.RequestUrl;
    s.ReplyText = PostAndWait(url);
    if (!alive)
        return;
    refreshCheckedInList(lastRequestFailed());
}

} // namespace stayvex
