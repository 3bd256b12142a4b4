#pragma once

#include <QString>

namespace stayvex {

// Whether the kernel would start the program held open as `fd`, run with
// `folder` as its working folder: a regular file that may be executed, on a
// file system that allows it, and either an ELF program of this machine's
// kind whose loader is there, or a "#!" script whose interpreter (taken from
// `folder` when its path is relative) is a file that may be executed. This is
// told before anything is done that cannot be undone for it.
bool isStartableProgram(int fd, const QString& folder);

} // namespace stayvex
