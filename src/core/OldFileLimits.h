#pragma once

namespace stayvex {

// How far the reader of an old database file may go: a damaged file can send
// it into an endless loop or an allocation without bound, and a read that
// reaches either limit fails.
struct OldFileLimits
{
    int megabytes = 1024; // its address space; also the most it may hand back
    int seconds = 60;
};

} // namespace stayvex
