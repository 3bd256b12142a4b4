#include "Page.h"
#include "pages/LookupPages.h"

namespace portalsim {

// Every page of the portal. A new page is a handler in pages/ and one entry
// here.
std::vector<Page> allPages()
{
    std::vector<Page> pages = lookupPages();
    return pages;
}

} // namespace portalsim
