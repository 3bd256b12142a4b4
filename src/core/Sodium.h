#pragma once

namespace stayvex {

// Makes sure libsodium is initialised before its first use; throws when the
// library cannot start (no source of randomness).
void ensureSodium();

} // namespace stayvex
