#pragma once

#include "Page.h"

namespace portalsim {

// The record pages that the guest register opens in its browser pane: the edit
// page, where the room number is entered and saved, and the view page.
std::vector<Page> recordPages();

} // namespace portalsim
