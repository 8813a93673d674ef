#pragma once

#include "LineIndex.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// Where the labels of the plotted depths go: beside their points where there
// is room, otherwise aside in a column with a leader line to the point, so
// that no label covers another, a point, a line of the page or anything the
// plot keeps clear, and no leader runs under a label or across another.
// Pixels in, pixels out; no widget here.
namespace LabelPlacement {

struct Placed
{
    QRectF box;          // empty where the label is not placed
    bool leader = false; // drawn aside: a thin line joins it to its point
    // Where that line turns from level towards the label; the point itself
    // where it runs straight.
    QPointF bend;
};

// One label of `sizes[i]` for each of `points[i]` (disc centres of
// `radius`) whose size is not empty, inside `area`, at least `gap` from
// every other label, every disc, every rectangle in `keepClear` and every
// line of `lines`. All of them, or none where no layout keeps every leader
// clear of the labels and the other leaders.
std::vector<Placed> place(const std::vector<QPointF> &points, const std::vector<QSizeF> &sizes,
                          const QRectF &area, double radius, double gap,
                          const std::vector<QRectF> &keepClear = {},
                          const LineIndex &lines = LineIndex());

// Where a label's leader line starts on its box: the middle of the side
// that faces the point.
QPointF leaderEnd(const QRectF &box, QPointF point);

// A label's leader as drawn: from the edge of its point's disc of `radius`,
// level to its bend, then to the label; straight where it has no bend; none
// where the label covers the disc.
std::vector<QPointF> leaderLine(const Placed &placed, QPointF point, double radius);

} // namespace LabelPlacement
