#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// Where the labels of the plotted depths go: beside their points where there
// is room, otherwise aside in a column with a leader line to the point, so
// that no label covers another, a point, or anything the plot keeps clear.
// Pixels in, pixels out; no widget here.
namespace LabelPlacement {

struct Placed
{
    QRectF box;          // empty where the label found no room at all
    bool leader = false; // drawn aside: a thin line joins it to its point
    // Where that line turns from level towards the label; the point itself
    // where it runs straight.
    QPointF bend;
};

// What to do where no layout keeps every leader line clear of the other
// labels and leaders: leave those labels out (the caller may try smaller
// ones), or place them anyway.
enum class Tangles { Refuse, Allow };

// One label of `sizes[i]` for each of `points[i]` (disc centres of
// `radius`), inside `area`, at least `gap` from every other label, every
// disc and every rectangle in `keepClear`.
std::vector<Placed> place(const std::vector<QPointF> &points, const std::vector<QSizeF> &sizes,
                          const QRectF &area, double radius, double gap,
                          const std::vector<QRectF> &keepClear = {},
                          Tangles tangles = Tangles::Allow);

// Where a label's leader line starts on its box: the middle of the side
// that faces the point.
QPointF leaderEnd(const QRectF &box, QPointF point);

// A label's leader as drawn: from the edge of its point's disc of `radius`,
// level to its bend, then to the label; straight where it has no bend; none
// where the label covers the disc.
std::vector<QPointF> leaderLine(const Placed &placed, QPointF point, double radius);

} // namespace LabelPlacement
