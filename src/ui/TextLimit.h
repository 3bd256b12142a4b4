#pragma once

class QPlainTextEdit;

namespace stayvex {

// Holds a multi-line box to at most maxLength characters, as a single-line
// box's maximum length does: a key typed into a full box is refused, and text
// pasted or typed over a selection is cut to what still fits. Characters
// already in the box are never dropped to make room.
void limitLength(QPlainTextEdit* box, int maxLength);

} // namespace stayvex
