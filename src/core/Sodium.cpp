/*
 * Runs sodium_init once; after a failure each later call throws too.
 */
#include "core/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace stayvex {

void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace stayvex
