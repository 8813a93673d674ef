/*
 * Plane geometry in pixels: the distance from a point to a line or to a segment, and whether a
 * segment crosses into a rectangle's inside. Both distance functions fall back to the distance
 * from `from` when the two ends coincide.
 */
#include "PlotGeometry.h"

#include <algorithm>
#include <cmath>

namespace PlotGeometry {

double distanceFromLine(QPointF point, QPointF from, QPointF to)
{
    const QPointF chord = to - from;
    const double length = std::hypot(chord.x(), chord.y());
    const QPointF off = point - from;
    // The cross product divided by the chord's length, that is, the parallelogram's area over its
    // base: the point (0,1) against (0,0)-(2,0) gives |2·1 − 0| / 2 = 1.
    return length > 0 ? std::abs(chord.x() * off.y() - chord.y() * off.x()) / length
                      : std::hypot(off.x(), off.y());
}

double distanceFromSegment(QPointF point, QPointF from, QPointF to)
{
    const QPointF d = to - from;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    // t projects the point onto the segment and is clamped to its ends: (3,1) against (0,0)-(2,0)
    // gives t = 1.5, clamped to 1, so the nearest point is (2,0) at a distance of √2.
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(point - from, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = from + t * d;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

// Liang and Barsky's clipping.
bool enters(QPointF from, QPointF to, const QRectF &rect)
{
    // An edge met within rounding is only touched.
    constexpr double Touch = 1e-9;
    // Shrinking the rectangle by Touch makes running along an edge, or meeting a corner, not count
    // as entering.
    const QRectF inside = rect.adjusted(Touch, Touch, -Touch, -Touch);
    if (inside.isEmpty())
        return false;
    double enter = 0, leave = 1;
    const QPointF d = to - from;
    // p and q belong to the left, right, top and bottom edges in turn. A zero p means the segment
    // runs parallel to that edge, and a negative q then puts it wholly outside.
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {from.x() - inside.left(), inside.right() - from.x(),
                        from.y() - inside.top(), inside.bottom() - from.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
        } else if (p[k] < 0) {
            enter = std::max(enter, q[k] / p[k]);
        } else {
            leave = std::min(leave, q[k] / p[k]);
        }
    }
    // A strict test, so a segment that reaches the shrunk rectangle at a single parameter does not
    // enter.
    return enter < leave;
}

} // namespace PlotGeometry
