#pragma once

#include "core/PackageSignature.h"
#include "core/ProgramVersion.h"

namespace stayvex::update {

// The release the updater replaces: the one it was built with, as the main
// program beside it was.
inline PackageVersion installedVersion()
{
    return {kVersionMajor, kVersionMinor, kVersionRevision};
}

} // namespace stayvex::update
