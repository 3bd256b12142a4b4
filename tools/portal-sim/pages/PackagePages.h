#pragma once

#include "Page.h"

namespace portalsim {

// The maker's update package, as a web server serves a file: with its
// Content-Length, and the part asked for by a Range header.
std::vector<Page> packagePages();

} // namespace portalsim
