#pragma once

class QGuiApplication;

namespace stayvex {

class Navigator;
class Tray;

// The program ends through its own exits (the navigator's endProgram), not
// because its last visible window has closed: while the register waits behind
// its tray icon no window of ours is shown, and a message box that closes
// then must not end the run. A last window that the desktop closes while
// nothing waits in the tray still ends the program, through the same exit.
void endProgramOnlyByItsExits(QGuiApplication& app, Navigator& navigator, const Tray& tray);

} // namespace stayvex
