// The actions on the checked-in list.

#include "forms/frmInd.h"

namespace stayvex {

void frmInd::listview1_DblClick()
{
    // No list action yet: the row search and the find box select the row only.
}

} // namespace stayvex
