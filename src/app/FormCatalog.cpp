#include "app/FormCatalog.h"

#include "forms/menu/MainForm.h"
#include "forms/menu/frmBackup.h"
#include "forms/menu/frmLogin.h"
#include "forms/menu/frmUm.h"
#include "forms/register/frmInd.h"
#include "forms/reports/FRMPAY.h"
#include "forms/reports/frmoffline.h"
#include "forms/reports/frmrepo.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

namespace stayvex {

void defineForms(Navigator& navigator)
{
    navigator.define(forms::kLogin, &frmLogin::open);
    navigator.define(forms::kMainMenu, &MainForm::open);
    navigator.define(forms::kUserAdmin, &frmUm::open);
    navigator.define(forms::kBackup, &frmBackup::open);
    navigator.define(forms::kGuestRegister, &frmInd::open);
    navigator.define(forms::kReports, &frmrepo::open);
    navigator.define(forms::kOfflineData, &frmoffline::open);
    navigator.define(forms::kPayment, &FRMPAY::open);
}

} // namespace stayvex
