/*
 * Prepares the guest register for a test: state is reset, the installation made and opened, the
 * hotel chosen and the form defined, so that open() can show it.
 */
#include "support/LocalRegister.h"

#include "core/SessionState.h"
#include "forms/register/frmInd.h"
#include "ui/FormNames.h"

namespace stayvex::test {

LocalRegister::LocalRegister(const std::function<void(data::InstalledRows&)>& editRows)
{
    registerModule() = {};
    data::InstalledRows rows = TestEnvironment::standardRows();
    if (editRows)
        editRows(rows);
    // The result is only stored, so a test has to check installed itself.
    installed = env.installAndOpen(rows);
    SessionState& s = session();
    s.SelectedHotelCode = "HS01 ";
    s.SelectedHotelName = "HOTEL SAGAR ";
    s.SelectedHotelPS = "CENTRAL ";
    nav.define(forms::kGuestRegister, &frmInd::open);
}

frmInd* LocalRegister::open()
{
    return qobject_cast<frmInd*>(nav.show(forms::kGuestRegister));
}

} // namespace stayvex::test
