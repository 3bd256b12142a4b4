// "Transfer Old Data": the guests of an older release's guest store, the file
// "mod.dll" of the program folder, appended once to the local guest store.

#include "forms/register/frmInd.h"

#include "data/OldGuestTransfer.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace stayvex {

void frmInd::told_Click()
{
    const QString oldFile = m_services.folder->file(QStringLiteral("mod.dll"));
    const data::GuestTransferOutcome outcome = data::transferOldGuests(oldFile);
    if (!outcome.ok) {
        // Nothing was copied and the old file is kept, so the button stays
        // for another try.
        message(QStringLiteral("The old data could not be transferred: ") + outcome.error);
        return;
    }
    message(QStringLiteral("Data Transfer Completed"));
    control(QStringLiteral("told"))->hide();
}

} // namespace stayvex
