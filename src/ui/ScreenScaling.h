#pragma once

#include <QtGlobal>

class QWidget;

namespace stayvex {

// Stretches a form designed full-screen for 1024 x 768 pixels to the screen it
// runs on, and keeps stretching it when it is resized: positions and widths by
// a horizontal ratio, tops and heights by a vertical one, fonts by their mean.
// There is one scaling state for all forms; it belongs to the form that called
// InitResolution last.
struct ScalingState
{
    qint16 designWidth = 1024; // pixels
    qint16 designHeight = 768;
    qint16 twipsPerPixelX = 15;
    qint16 twipsPerPixelY = 15;
    qint16 screenWidth = 0; // pixels
    qint16 screenHeight = 0;
    float ratioX = 1.0f; // at initialisation
    float ratioY = 1.0f;
    bool moveForm = false;   // scaling also moves and resizes the form itself
    bool resizeSeen = false; // the first resize after initialisation has arrived
    qint32 lastWidth = 0;    // twips
    qint32 lastHeight = 0;
};

const ScalingState& scalingState();

// From the form's load handler, before it is shown: scales the form and its
// controls from the design size to the screen.
void InitResolution(QWidget* form);

// From the form's resize handler. The first notification after InitResolution
// only marks itself seen; every later one scales the controls by the ratio of
// the form's size to the size stored last, then stores the form's size. A form
// that reports a width or height of 0 is left as it is.
void RescaleOnResize(QWidget* form);

} // namespace stayvex
