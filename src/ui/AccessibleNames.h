#pragma once

#include <QString>

class QWidget;
class QLabel;

namespace stayvex {

// What a screen reader hears a control called. A control heard by its text
// (a label, button, option or frame) is heard by the text it shows at that
// moment, so a program that changes the text (through the control table or
// directly) changes the name too: such controls carry no name of their own.
// A box or list named by a label is heard by that label's shown text, also
// after the program changes it; any other control by the fallback name.
void nameForScreenReaders(QWidget* control, QLabel* namedBy, bool heardByItsText, const QString& fallback);

// A caption as heard: the access-key marks ("&") left out, "&&" read as "&".
QString withoutAccessKeys(const QString& caption);

} // namespace stayvex
