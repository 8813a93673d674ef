/*
 * Puts each profile label's box at a fixed spot beside its point, and finds where a leader line
 * meets a label's box.
 */
#include "ProfileLabels.h"

namespace ProfileLabels {

std::vector<Placed> place(const std::vector<QPointF> &points, const std::vector<QSizeF> &sizes,
                          const QRectF &area, double radius, double gap,
                          const std::vector<QRectF> &keepClear)
{
    Q_UNUSED(area);
    Q_UNUSED(gap);
    Q_UNUSED(keepClear);
    std::vector<Placed> placed;
    // As many boxes as both lists have. Each box's bottom-left corner sits `radius` right of its
    // point, level with it.
    for (size_t i = 0; i < points.size() && i < sizes.size(); ++i)
        placed.push_back({QRectF(points[i] + QPointF(radius, -sizes[i].height()), sizes[i])});
    return placed;
}

QPointF leaderEnd(const QRectF &box, QPointF point)
{
    // The leader meets the box at mid-height, on its left side when the point lies left of it,
    // otherwise on its right.
    return {point.x() < box.left() ? box.left() : box.right(), box.center().y()};
}

} // namespace ProfileLabels
