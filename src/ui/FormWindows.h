#pragma once

#include <QtGlobal>

class QFrame;
class QWidget;

namespace stayvex {

// How the forms' windows look and where they open.

// The window's own colour (an OLE colour) behind its controls.
void setFormBackground(QWidget* form, quint32 ole);

// A plain panel of a control table drawn as a thin rectangle in the colour,
// as the designer's shapes frame a block of controls.
void drawAsRectangle(QFrame* shape, quint32 ole);

// Shows the window centred on the primary screen.
void showCentred(QWidget* form);

// Shows the window maximised, filling the screen also where no window manager
// maximises it.
void showFillingScreen(QWidget* form);

} // namespace stayvex
