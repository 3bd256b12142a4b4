#pragma once

#include <QPainterPath>
#include <QPointF>

namespace stayvex {

// A star of the given number of points around centre, its tips at outer and
// its notches at inner, the first tip straight up.
QPainterPath starPath(QPointF centre, double outer, double inner, int points = 5);

} // namespace stayvex
