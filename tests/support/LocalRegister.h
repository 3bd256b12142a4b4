#pragma once

#include "data/Installation.h"
#include "support/TestEnvironment.h"
#include "ui/Navigator.h"

#include <functional>

namespace stayvex {
class frmInd;
}

namespace stayvex::test {

// The guest register on a fresh installation with the fake services and no
// portal: the register's module state reset, the hotel HS01 chosen as the
// main menu chooses it, and the register defined on the navigator. The rows
// of the installation may be edited before it is made.
struct LocalRegister
{
    explicit LocalRegister(const std::function<void(data::InstalledRows&)>& editRows = {});

    // The register opened the way the main menu opens it.
    frmInd* open();

    TestEnvironment env;
    Navigator nav{env.services()};
    bool installed = false;
};

} // namespace stayvex::test
