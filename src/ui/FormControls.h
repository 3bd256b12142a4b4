#pragma once

#include <QList>

class QWidget;

namespace stayvex {

// The controls of a form, in the order of its widget tree: every named widget
// inside it that is not a window of its own, containers' contents included.
// The widgets a control builds for itself (a list's scroll bars, a combo box's
// line edit) carry no name or Qt's own "qt_" names and are not controls.
// Nor are the parts of a control that owns its parts (a control library's
// control, marked with this property).
QList<QWidget*> formControls(QWidget* form);

inline constexpr char kOwnsItsParts[] = "stayvexOwnsItsParts";

} // namespace stayvex
