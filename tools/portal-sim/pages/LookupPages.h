#pragma once

#include "Page.h"

namespace portalsim {

// The lookup pages: each takes the key SQL (hex) and answers a reply table.
std::vector<Page> lookupPages();

} // namespace portalsim
