#pragma once

#include <QRect>
#include <QWidget>

class QPainter;

namespace stayvex {

// What the two capture forms share: a borderless window without a taskbar
// button, deleted when it closes.
void prepareCaptureWindow(QWidget* form);

// Shows the form centred on its screen, modal over every other window of the
// program. It returns at once: the other windows wait until the form closes.
void showCentredModal(QWidget* form);

// A drawn frame of the form (a shape's border) of the given pen width.
void paintShapeBorder(QPainter& painter, const QRect& twips, quint32 colourOle, int penWidth);

} // namespace stayvex
