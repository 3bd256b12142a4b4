#pragma once

#include <QRect>
#include <QWidget>

class QPainter;

namespace stayvex {

// What the two capture forms share: a borderless window without a taskbar
// button, of a size in twips and a background colour, deleted when it closes.
void prepareCaptureWindow(QWidget* form, int widthTwips, int heightTwips, quint32 backOle);

// Shows the form centred on its screen, modal over every other window of the
// program. It returns at once: the other windows wait until the form closes.
void showCentredModal(QWidget* form);

// A drawn frame of the form (a shape's border) of the given pen width.
void paintShapeBorder(QPainter& painter, const QRect& twips, quint32 colourOle, int penWidth);

} // namespace stayvex
