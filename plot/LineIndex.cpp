/*
 * Indexes the segments of added polylines by 32-pixel-wide page columns, so that a query over a
 * horizontal range only looks at segments whose bounds reach those columns. The map goes from
 * column number to indexes into m_segments. Both meets and across go through visit, which walks
 * the columns that overlap a range, and then each filters segments on their own bounds. Lines must
 * be added before they are queried.
 */
#include "LineIndex.h"

#include "PlotGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

int columnOf(double x, double width)
{
    // The column holding x, counting down from zero for negative x: with width 32, x = 40 gives 1
    // and x = -1 gives -1. The ratio is clamped to ±1e6 so that very large bounds still convert to
    // an int.
    return int(std::floor(std::clamp(x / width, -1e6, 1e6)));
}

} // namespace

void LineIndex::add(const QPolygonF &line, int owner)
{
    // A line of fewer than two points adds nothing; each pair of neighbours becomes one segment.
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF &from = line[i - 1], &to = line[i];
        // A segment with a non-finite end is skipped and never reaches the column map, so a break
        // in a line stays a break.
        if (!(std::isfinite(from.x()) && std::isfinite(from.y()) && std::isfinite(to.x()) &&
              std::isfinite(to.y())))
            continue;
        const QRectF bounds = QRectF(from, to).normalized();
        // Columns store this index into m_segments, not the segment itself.
        const int index = int(m_segments.size());
        m_segments.push_back({from, to, bounds, owner});
        // The segment is listed in every column its bounds touch: bounds from x = 10 to 70 go into
        // columns 0, 1 and 2.
        for (int c = columnOf(bounds.left(), Column); c <= columnOf(bounds.right(), Column); ++c)
            m_columns[c].push_back(index);
    }
}

template <typename Visit> void LineIndex::visit(double left, double right, Visit &&visit) const
{
    // A segment in several columns is visited once for each: harmless to
    // both questions.
    const auto end = m_columns.upper_bound(columnOf(right, Column));
    // upper_bound on the right column makes the walk include that column; columns with no segments
    // have no entry and cost nothing.
    for (auto it = m_columns.lower_bound(columnOf(left, Column)); it != end; ++it) {
        for (const int index : it->second)
            visit(m_segments[std::size_t(index)]);
    }
}

bool LineIndex::meets(const QRectF &box, double reach, int except) const
{
    // Growing the box by reach on every side turns "within reach" into "enters the grown box".
    const QRectF around = box.adjusted(-reach, -reach, reach, reach);
    bool met = false;
    visit(around.left(), around.right(), [&](const Segment &segment) {
        // AnyOwner skips every owned segment and keeps only unowned ones; an owner's number skips
        // just that owner's segments; NoOwner skips none.
        const bool excepted = except == AnyOwner ? segment.owner != NoOwner
                                                 : except != NoOwner && segment.owner == except;
        // Once a segment has met the box the rest are skipped. The bounds test, widened by one
        // pixel, cheaply rejects segments before the exact clipping test.
        if (met || excepted || !segment.bounds.adjusted(-1, -1, 1, 1).intersects(around))
            return;
        met = PlotGeometry::enters(segment.from, segment.to, around);
    });
    return met;
}

std::vector<std::pair<double, double>> LineIndex::across(double left, double right,
                                                         double reach) const
{
    const double from = left - reach, to = right + reach;
    std::vector<std::pair<double, double>> heights;
    visit(from, to, [&](const Segment &segment) {
        // Columns are coarser than the strip, so segments whose own bounds miss the widened strip
        // are dropped here.
        if (segment.bounds.right() < from || segment.bounds.left() > to)
            return;
        // The stretch of the segment inside the strip.
        const QPointF d = segment.to - segment.from;
        // t0 and t1 clip the segment to the strip's x range: a segment from x = 0 to 10 in a strip
        // from 4 to 6 gives t0 = 0.4 and t1 = 0.6. An upright segment keeps 0 to 1, since it
        // already passed the bounds test.
        double t0 = 0, t1 = 1;
        if (d.x() != 0) {
            const double a = (from - segment.from.x()) / d.x(), b = (to - segment.from.x()) / d.x();
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        if (t0 > t1)
            return;
        const double y0 = segment.from.y() + t0 * d.y(), y1 = segment.from.y() + t1 * d.y();
        // The clipped piece's y span, grown by reach. A segment listed in several columns adds the
        // same span once for each.
        heights.emplace_back(std::min(y0, y1) - reach, std::max(y0, y1) + reach);
    });
    return heights;
}
