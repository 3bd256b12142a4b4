// "Transfer Old Data": the guests of an older release's guest store, the file
// "mod.dll" of the program folder, appended once to the local guest store.

#include "forms/register/frmInd.h"

#include "data/OldGuestTransfer.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"

namespace stayvex {

void frmInd::told_Click()
{
    if (m_oldGuestTransfer)
        return;
    const QString oldFile = m_services.folder->file(QStringLiteral("mod.dll"));
    // The old file is read by a reader program of its own, which a damaged
    // file may keep busy up to its time limit: the form stays usable
    // meanwhile, and the form's end ends the reader too.
    m_oldGuestTransfer =
        new data::OldGuestTransfer(oldFile, m_services.settings->OldFileReaderLimits(), this);
    connect(m_oldGuestTransfer, &data::OldGuestTransfer::finished, this, [this] {
        const data::GuestTransferOutcome outcome = m_oldGuestTransfer->outcome();
        m_oldGuestTransfer->deleteLater();
        m_oldGuestTransfer = nullptr;
        if (!outcome.ok) {
            // Nothing was copied and the old file is kept, so the button stays
            // for another try.
            message(QStringLiteral("The old data could not be transferred: ") + outcome.error);
            return;
        }
        message(QStringLiteral("Data Transfer Completed"));
        control(QStringLiteral("told"))->hide();
    });
    m_oldGuestTransfer->start();
}

} // namespace stayvex
