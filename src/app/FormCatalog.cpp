#include "app/FormCatalog.h"

#include "forms/FormNames.h"
#include "forms/Navigator.h"

namespace stayvex {

void defineForms(Navigator& navigator)
{
    (void)navigator;
}

} // namespace stayvex
