#pragma once

#include <QtGlobal>
#include <qnamespace.h>

namespace stayvex::captionbar {

// The keyboard as the control's key and mouse events give it to a host: the
// desktop's virtual-key codes (Enter 13, Escape 27, letters 65 to 90, F1 112,
// the arrows 37 to 40) and the Shift state 1 Shift, 2 Ctrl, 4 Alt, added up.

// The virtual-key code of a Qt key; keys of the numeric keypad have codes of
// their own (96 to 111) where they type digits and operators. 0 for a key the
// desktop has no code for.
qint16 virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The Shift state of the modifiers held.
qint16 shiftState(Qt::KeyboardModifiers modifiers);

// The Shift state that a key's own going down or coming up leaves: Shift
// going down reports Shift held, coming up reports it released.
qint16 shiftStateOfKey(int qtKey, Qt::KeyboardModifiers modifiers, bool down);

} // namespace stayvex::captionbar
