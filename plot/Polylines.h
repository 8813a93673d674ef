#pragma once

#include <QPolygonF>
#include <functional>

// Lines drawn as polylines no farther than a tolerance from the true line:
// as few points as that allows, since each point and joint costs the stroker.
namespace Polylines {

// The curve `at(t)` for t from `from` to `to`, in pixels: even steps to
// start, so that no bend hides between two, then halved only where the
// middle strays from the chord by more than `tolerance`. Straight stretches
// cost few points, and the bends stay smooth on a screen of any density.
QPolygonF sampled(const std::function<QPointF(double)> &at, double from, double to,
                  double tolerance);
// The points of `line` that keep it within `tolerance` of all of them.
QPolygonF simplified(const QPolygonF &line, double tolerance);

} // namespace Polylines
