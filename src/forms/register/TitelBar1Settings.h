#pragma once

#include "ui/ControlLibrary.h"

namespace stayvex {

// The stored settings of the register's caption bar TitelBar1, in stored
// order, keys in lower case as the form keeps them. Every setting not named
// here takes the default the bar reads for a missing key.
StoredProperties titelBar1Settings();

} // namespace stayvex
