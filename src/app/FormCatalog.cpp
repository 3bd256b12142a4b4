#include "app/FormCatalog.h"

#include "forms/FormNames.h"
#include "forms/MainForm.h"
#include "forms/Navigator.h"
#include "forms/frmBackup.h"
#include "forms/frmInd.h"
#include "forms/frmLogin.h"
#include "forms/frmUm.h"

namespace stayvex {

void defineForms(Navigator& navigator)
{
    navigator.define(forms::kLogin, &frmLogin::open);
    navigator.define(forms::kMainMenu, &MainForm::open);
    navigator.define(forms::kUserAdmin, &frmUm::open);
    navigator.define(forms::kBackup, &frmBackup::open);
    navigator.define(forms::kGuestRegister, &frmInd::open);
}

} // namespace stayvex
