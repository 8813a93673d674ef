#pragma once

#include <QPointF>
#include <QRectF>

// The few pieces of plane geometry the drawings and their label placement
// share, in pixels.
namespace PlotGeometry {

// How far `point` lies from the line through `from` and `to` (from `from`
// where the two are one point): how far a curve strays from its chord.
double distanceFromLine(QPointF point, QPointF from, QPointF to);
// How far `point` lies from the segment between `from` and `to`.
double distanceFromSegment(QPointF point, QPointF from, QPointF to);
// Whether the segment from `from` to `to` enters the inside of `rect`;
// running along an edge is not entering.
bool enters(QPointF from, QPointF to, const QRectF &rect);

} // namespace PlotGeometry
