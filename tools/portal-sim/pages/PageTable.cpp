#include "Page.h"
#include "pages/DisplayPages.h"
#include "pages/GuestActionPages.h"
#include "pages/LookupPages.h"
#include "pages/PackagePages.h"
#include "pages/RecordPages.h"

namespace portalsim {

// Every page of the portal. A new page is a handler in pages/ and one entry
// here.
std::vector<Page> allPages()
{
    std::vector<Page> pages = lookupPages();
    for (std::vector<Page> more : {guestActionPages(), recordPages(), displayPages(), packagePages()})
        pages.insert(pages.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return pages;
}

} // namespace portalsim
