#pragma once

#include <string>

namespace portalsim {

// The tables of the portal, its payment host and its backup report host.
std::string schemaSql();
// A small installation to try the client on: the hotels of the test
// installation, identity-card types, guests, payment rows and the version.
std::string demoDataSql();

// The version text of the table "vers": what the guest register of this
// release finds equal to its own version.
std::string portalVersionText();

} // namespace portalsim
