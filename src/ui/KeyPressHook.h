#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace stayvex {

// The key code a box's key-press handler sees for a key: the Windows-1252 byte
// of the typed character (kNoWindows1252Code for a character without one),
// 13 for Enter, 27 for Esc, 8 for Backspace. Keys that type nothing (arrows,
// Delete, function keys) and Tab give -1: they reach the box unfiltered.
int keyPressCode(const QKeyEvent& event);

// Runs the handler on every key press of the box, before the box sees it. A
// handler that sets the code to 0 drops the key: it never reaches the box.
using KeyPressHandler = std::function<void(int& keyCode)>;
void onKeyPress(QWidget* box, KeyPressHandler handler);

} // namespace stayvex
