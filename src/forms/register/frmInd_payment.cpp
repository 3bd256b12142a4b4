// The hotel's payment status and the notice page it asks for.

#include "forms/register/frmInd.h"

#include "core/PageUrl.h"
#include "core/SqlLiteral.h"
#include "core/StayRules.h"
#include "net/Lookup.h"
#include "platform/PagePane.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "ui/LookupTargets.h"

#include <QPointer>

namespace stayvex {

// Asks for the status afresh, whatever tpay holds; the refresh of the list comes here only while
// tpay is blank. A status for which paymentNoticePage gives no page leaves wb1 as it is.
void frmInd::Command7_Click()
{
    const QPointer<frmInd> alive(this);
    ProcessLookupRequest5p(QStringLiteral("Select * From PAYST where code=") + sqlLiteral(hotelCode()) +
                           QStringLiteral(" order by id"));
    if (!alive)
        return;
    const QString page = paymentNoticePage(text(QStringLiteral("tpay")));
    if (!page.isEmpty())
        pane(QStringLiteral("wb1"))->navigate(pageUrl(m_services.settings->PaymentServerHost(), page));
}

void frmInd::ProcessLookupRequest5p(const QString& sql)
{
    TextBoxLookupTarget target;
    QWidget* status = control(QStringLiteral("tpay"));
    // tpay is named twice: it is emptied first and then takes field 2 of the reply, so a status
    // from an earlier lookup is not mistaken for the new answer.
    target.emptiesFirst({status}).field(2, status);
    ProcessLookupRequest(lookups::PaymentStatus, m_services.settings->PaymentServerHost(), sql, target,
                         m_services.folder->temp());
}

} // namespace stayvex
