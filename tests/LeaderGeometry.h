#pragma once

// Where leader lines run, checked by plain geometry written here rather
// than by the program's own clipping.

#include <QPointF>
#include <QRectF>
#include <cmath>

namespace LeaderGeometry {

// Whether the segment from `a` to `b` enters the inside of `rect`: a point
// on it every quarter pixel, and its ends, strictly inside (running along an
// edge is not entering).
inline bool entersRect(QPointF a, QPointF b, const QRectF &rect)
{
    const QRectF inside = rect.adjusted(1e-6, 1e-6, -1e-6, -1e-6);
    const auto within = [&](QPointF p) {
        return p.x() > inside.left() && p.x() < inside.right() && p.y() > inside.top() &&
               p.y() < inside.bottom();
    };
    const int steps = int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / 0.25));
    for (int i = 0; i <= steps; ++i) {
        if (within(steps == 0 ? a : a + (b - a) * (double(i) / steps)))
            return true;
    }
    return within(b);
}

// Whether the segments ab and cd cross, each one's ends strictly on either
// side of the other's line: touching ends and running side by side do not.
inline bool cross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const auto side = [](QPointF p, QPointF q, QPointF r) {
        const double turn = (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
        return std::abs(turn) < 1e-9 ? 0 : turn > 0 ? 1 : -1;
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

} // namespace LeaderGeometry
