#pragma once

#include "Page.h"

namespace portalsim {

// The pages the register shows for reading only: the maker's information
// pages and the payment host's notices.
std::vector<Page> displayPages();

} // namespace portalsim
