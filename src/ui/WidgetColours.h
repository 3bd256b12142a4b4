#pragma once

#include "core/StandardColours.h"

#include <QColor>

namespace stayvex {

// An OLE colour of a form's table as the colour a widget paints with.
inline QColor oleColour(quint32 ole)
{
    return QColor::fromRgb(oleToPixel(ole));
}

} // namespace stayvex
