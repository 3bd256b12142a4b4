#pragma once

#include "Page.h"

namespace portalsim {

// The action pages of the guest register: check-in, check-out, duplicate
// deletion, new duration and room transfer. They take plain form keys and
// answer plain text.
std::vector<Page> guestActionPages();

} // namespace portalsim
