/*
 * Builds a closed star outline from 2 * points corners, alternating between the two radii.
 */
#include "ui/StarPath.h"

#include <cmath>
#include <numbers>

namespace stayvex {

QPainterPath starPath(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starting at -90 degrees points up, because y grows downwards; five points give steps of
        // 36 degrees.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace stayvex
