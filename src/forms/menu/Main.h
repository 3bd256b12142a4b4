#pragma once

namespace stayvex {

struct Services;
class Navigator;

// Where the program begins: opens the four database files and shows the login
// form. Returns true when a window is open and the event loop should run.
bool Main(const Services& services, Navigator& navigator);

} // namespace stayvex
