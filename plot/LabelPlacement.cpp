#include "LabelPlacement.h"

#include "PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace LabelPlacement {

namespace {

// Boxes that only touch do not overlap, whatever the rounding of their edges.
constexpr double Touch = 1e-9;
// A label beside its point is at least this much nearer to it than to any
// other point, or it could be read as the other's.
constexpr double Nearer = 2;
// Labels few enough to be placed one by one where a column finds no room.
constexpr std::size_t AnywhereAtMost = 4;

bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() - Touch && b.left() < a.right() - Touch &&
           a.top() < b.bottom() - Touch && b.top() < a.bottom() - Touch;
}

bool within(const QRectF &box, const QRectF &room)
{
    return box.left() >= room.left() - Touch && box.right() <= room.right() + Touch &&
           box.top() >= room.top() - Touch && box.bottom() <= room.bottom() + Touch;
}

double distance(const QRectF &box, QPointF point)
{
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// A leader line: from the edge of its point's disc to its label.
struct Segment
{
    QPointF from, to;
};

bool enters(const Segment &line, const QRectF &rect)
{
    return PlotGeometry::enters(line.from, line.to, rect);
}

// Where two segments cross; none for parallel ones.
std::optional<QPointF> crossing(const Segment &a, const Segment &b)
{
    const QPointF r = a.to - a.from, s = b.to - b.from;
    const double denominator = r.x() * s.y() - r.y() * s.x();
    if (std::abs(denominator) < 1e-12)
        return {};
    const QPointF ab = b.from - a.from;
    const double t = (ab.x() * s.y() - ab.y() * s.x()) / denominator;
    const double u = (ab.x() * r.y() - ab.y() * r.x()) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return {};
    return a.from + t * r;
}

// Rectangles a label must not overlap, already grown by the gap, sorted by
// their top edge so that a box looks only at those level with it.
class Layer
{
public:
    void add(const QRectF &rect)
    {
        const auto at = std::upper_bound(m_rects.begin(), m_rects.end(), rect.top(),
                                         [](double top, const QRectF &r) { return top < r.top(); });
        m_rects.insert(at, rect);
        m_tallest = std::max(m_tallest, rect.height());
    }

    bool hits(const QRectF &box) const
    {
        const double from = box.top() - m_tallest;
        auto it = std::lower_bound(m_rects.begin(), m_rects.end(), from,
                                   [](const QRectF &r, double top) { return r.top() < top; });
        for (; it != m_rects.end() && it->top() < box.bottom(); ++it) {
            if (overlaps(*it, box))
                return true;
        }
        return false;
    }

    const std::vector<QRectF> &rects() const { return m_rects; }

private:
    std::vector<QRectF> m_rects;
    double m_tallest = 0;
};

// Labels set aside so far, with their boxes and leaders.
struct Aside
{
    struct Entry
    {
        int index = 0;
        QRectF box;
        QPointF bend;
        std::vector<Segment> lines; // as drawn, from the edge of the disc
        QPointF point;
    };
    std::vector<Entry> entries;
};

struct Label
{
    int index = 0;
    QPointF point;
    QSizeF size;
};

class Placer
{
public:
    Placer(const std::vector<QPointF> &points, const QRectF &area, double radius, double gap,
           const std::vector<QRectF> &keepClear, const LineIndex &lines)
        : m_points(points), m_room(area.adjusted(gap, gap, -gap, -gap)), m_radius(radius),
          m_gap(gap), m_lines(lines)
    {
        const double reach = radius + gap;
        for (const QPointF &point : points) {
            if (std::isfinite(point.x()) && std::isfinite(point.y()))
                m_layer.add(QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
        }
        for (const QRectF &rect : keepClear)
            m_clear.push_back(rect.normalized().adjusted(-gap, -gap, gap, gap));
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (std::isfinite(points[i].x()) && std::isfinite(points[i].y()))
                m_byDepth.push_back(int(i));
        }
        std::sort(m_byDepth.begin(), m_byDepth.end(), [&](int a, int b) {
            return points[a].y() < points[b].y() || (points[a].y() == points[b].y() && a < b);
        });
    }

    bool free(const QRectF &box) const
    {
        if (!within(box, m_room) || m_layer.hits(box))
            return false;
        if (std::any_of(m_clear.begin(), m_clear.end(),
                        [&](const QRectF &rect) { return overlaps(rect, box); }))
            return false;
        return !m_lines.meets(box, m_gap);
    }

    // A label placed beside its point, which the others keep clear of and
    // keep their depth order with.
    void take(const Label &label, const QRectF &box)
    {
        m_layer.add(box.adjusted(-m_gap, -m_gap, m_gap, m_gap));
        m_besides.push_back({label.index, box, label.point, {}, label.point});
    }

    // Beside its point, in the first of the natural places that is free and
    // nearer to this point than to any other; then the same a little
    // farther out, where lines run close by the point.
    QRectF beside(const Label &label) const
    {
        const double w = label.size.width(), h = label.size.height();
        const double x = label.point.x(), y = label.point.y();
        for (const double reach : {m_radius + m_gap, m_radius + m_gap + h / 2}) {
            const QPointF corners[] = {
                {x + reach, y - h},         {x + reach, y},         {x - reach - w, y - h},
                {x - reach - w, y},         {x + reach, y - h / 2}, {x - reach - w, y - h / 2},
                {x - w / 2, y - reach - h}, {x - w / 2, y + reach},
            };
            for (const QPointF &corner : corners) {
                const QRectF box(corner, label.size);
                if (free(box) && ownedBy(box, label))
                    return box;
            }
        }
        return {};
    }

    // The waiting labels in at most one column on each side of the curve,
    // each column's labels in depth order. Each leader runs level from its
    // point to a bend a little short of the column, then straight to its
    // label: level runs at different depths never meet, and the runs from
    // the bends to the labels keep their order at both ends, so no two
    // leaders of a column cross. None where no such layout is found.
    std::optional<std::vector<Aside::Entry>> untangled(const std::vector<Label> &waiting) const
    {
        const std::size_t n = waiting.size();
        if (n == 0)
            return std::vector<Aside::Entry>{};
        // Which labels go left: none, all, or the shallower part of the run
        // (whose points lie right of the deeper ones, nearer the plot's
        // right edge), split near its middle first; then the deeper part.
        std::vector<std::pair<std::size_t, bool>> splits{{0, true}, {n, true}};
        for (const std::size_t k : {n / 2, n / 3, 2 * n / 3, n / 4, 3 * n / 4, n / 6, 5 * n / 6}) {
            for (const bool shallowLeft : {true, false}) {
                const std::pair<std::size_t, bool> split{k, shallowLeft};
                if (k > 0 && k < n &&
                    std::find(splits.begin(), splits.end(), split) == splits.end())
                    splits.push_back(split);
            }
        }
        for (const auto &[k, shallowLeft] : splits) {
            std::vector<Label> left, right;
            for (std::size_t i = 0; i < n; ++i) {
                const bool onLeft = shallowLeft ? i < k : i >= n - k;
                (onLeft ? left : right).push_back(waiting[i]);
            }
            Aside aside;
            if (column(right, false, aside) && column(left, true, aside))
                return aside.entries;
        }
        // A few labels on a small plot: each where there is room nearest
        // its point, with a straight leader.
        if (n > AnywhereAtMost)
            return std::nullopt;
        // The deepest first where the shallowest first leaves it no room.
        for (const bool deepestFirst : {false, true}) {
            Aside aside;
            std::vector<Label> order = waiting;
            if (deepestFirst)
                std::reverse(order.begin(), order.end());
            if (std::all_of(order.begin(), order.end(),
                            [&](const Label &label) { return anywhere(label, aside); }))
                return aside.entries;
        }
        return std::nullopt;
    }

    // Labels placed beside their points that a leader runs under.
    std::vector<int> crossedBy(const std::vector<Aside::Entry> &entries,
                               const std::vector<std::pair<int, QRectF>> &besides) const
    {
        std::vector<int> crossed;
        for (const Aside::Entry &entry : entries) {
            for (const auto &[index, box] : besides) {
                const QRectF around = box.adjusted(-m_gap, -m_gap, m_gap, m_gap);
                if (std::any_of(entry.lines.begin(), entry.lines.end(),
                                [&](const Segment &line) { return enters(line, around); }))
                    crossed.push_back(index);
            }
        }
        return crossed;
    }

private:
    // The leader of a label set aside: level from its point to `bendX`,
    // then to the middle of the box's side that faces it.
    Aside::Entry entry(const Label &label, const QRectF &box, double bendX) const
    {
        Aside::Entry made{label.index, box, QPointF(bendX, label.point.y()), {}, label.point};
        const QPointF end = leaderEnd(box, label.point);
        const double run = bendX - label.point.x();
        if (std::abs(run) > m_radius) {
            const double from = label.point.x() + (run > 0 ? m_radius : -m_radius);
            made.lines.push_back({QPointF(from, label.point.y()), made.bend});
            made.lines.push_back({made.bend, end});
        } else {
            // The bend within the disc: straight from its edge.
            made.bend = label.point;
            const QPointF towards = end - label.point;
            const double length = std::hypot(towards.x(), towards.y());
            if (length > m_radius)
                made.lines.push_back({label.point + towards * (m_radius / length), end});
        }
        return made;
    }

    // Whether a leader keeps off kept-clear rectangles (but one its own
    // point is in), labels already set aside, their leaders, and, unless
    // `overDiscs`, points other than its own and its neighbours.
    bool clear(const Aside::Entry &made, const Label &label, const Aside &aside,
               bool overDiscs = false) const
    {
        for (const Segment &line : made.lines) {
            for (const QRectF &rect : m_clear) {
                if (!rect.contains(label.point) && enters(line, rect))
                    return false;
            }
            for (const Aside::Entry &other : aside.entries) {
                if (enters(line, other.box))
                    return false;
                for (const Segment &theirs : other.lines) {
                    const auto at = crossing(line, theirs);
                    if (at && !underADisc(*at))
                        return false;
                }
            }
            if (overDiscs)
                continue;
            const double neighbour = 2 * m_radius + m_gap;
            const double top = std::min(line.from.y(), line.to.y()) - m_radius - m_gap;
            const double bottom = std::max(line.from.y(), line.to.y()) + m_radius + m_gap;
            const auto from = firstAtOrBelow(top);
            for (auto it = from; it != m_byDepth.end(); ++it) {
                const QPointF &point = m_points[std::size_t(*it)];
                if (point.y() > bottom)
                    break;
                const double dx = point.x() - label.point.x(), dy = point.y() - label.point.y();
                if (std::hypot(dx, dy) > neighbour &&
                    PlotGeometry::distanceFromSegment(point, line.from, line.to) < m_radius)
                    return false;
            }
        }
        return true;
    }

    bool underADisc(QPointF at) const
    {
        const auto from = firstAtOrBelow(at.y() - m_radius);
        for (auto it = from; it != m_byDepth.end(); ++it) {
            const QPointF &point = m_points[std::size_t(*it)];
            if (point.y() > at.y() + m_radius)
                break;
            if (std::hypot(point.x() - at.x(), point.y() - at.y()) <= m_radius + Touch)
                return true;
        }
        return false;
    }

    // The free place nearest the label's point from which a straight leader
    // reaches it clear of everything, or else under other points' discs
    // (drawn over it) but clear of the rest: added to `aside`.
    bool anywhere(const Label &label, Aside &aside) const
    {
        return anywhere(label, aside, false) || anywhere(label, aside, true);
    }
    bool anywhere(const Label &label, Aside &aside, bool overDiscs) const
    {
        const QSizeF &size = label.size;
        const double stepX = std::max(size.width() / 8, 1.0);
        const double stepY = std::max(size.height() / 4, 1.0);
        std::vector<std::pair<double, QRectF>> boxes;
        for (double y = m_room.top(); y + size.height() <= m_room.bottom() + Touch; y += stepY) {
            for (double x = m_room.left(); x + size.width() <= m_room.right() + Touch; x += stepX) {
                const QRectF box(QPointF(x, y), size);
                boxes.emplace_back(distance(box, label.point), box);
            }
        }
        std::stable_sort(boxes.begin(), boxes.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[away, box] : boxes) {
            if (away < m_radius + m_gap || !free(box) ||
                !inOrder(box, label.point.y(), m_besides) ||
                !inOrder(box, label.point.y(), aside.entries))
                continue;
            if (std::any_of(aside.entries.begin(), aside.entries.end(), [&](const auto &other) {
                    return overlaps(other.box.adjusted(-m_gap, -m_gap, m_gap, m_gap), box) ||
                           std::any_of(other.lines.begin(), other.lines.end(),
                                       [&](const Segment &line) { return enters(line, box); });
                }))
                continue;
            const Aside::Entry made = entry(label, box, label.point.x());
            if (clear(made, label, aside, overDiscs)) {
                aside.entries.push_back(made);
                return true;
            }
        }
        return false;
    }

    // Whether `box`, the label of a point at `pointY`, keeps depth order
    // with the labels in a column with it: a deeper one not above it, a
    // shallower one not below it.
    bool inOrder(const QRectF &box, double pointY, const std::vector<Aside::Entry> &others) const
    {
        return std::none_of(others.begin(), others.end(), [&](const Aside::Entry &other) {
            if (!(other.box.left() < box.right() && box.left() < other.box.right()))
                return false;
            return (other.point.y() > pointY && other.box.top() < box.top()) ||
                   (other.point.y() < pointY && other.box.top() > box.top());
        });
    }

    // The run's labels stacked in depth order in one column right of all
    // their points (or left of them), the nearest that is free and whose
    // leaders stay clear; added to `aside`.
    bool column(const std::vector<Label> &run, bool toLeft, Aside &aside) const
    {
        if (run.empty())
            return true;
        const std::vector<double> wishes = stacked(run);
        if (wishes.empty())
            return false;
        double width = 0, leftmost = INFINITY, rightmost = -INFINITY;
        for (const Label &label : run) {
            width = std::max(width, label.size.width());
            leftmost = std::min(leftmost, label.point.x());
            rightmost = std::max(rightmost, label.point.x());
        }
        // Far enough from the points for the bend and the leader to be seen.
        const double height = run.front().size.height();
        const double clearance = m_radius + m_gap + height;
        const double step = std::max(width / 4, 1.0);
        for (double k = 0;; ++k) {
            const double x =
                toLeft ? leftmost - clearance - width - k * step : rightmost + clearance + k * step;
            if (!(x >= m_room.left() - Touch && x + width <= m_room.right() + Touch))
                return false;
            // Bends halfway between the points and the column.
            const double bendX = toLeft ? x + width + height / 2 : x - height / 2;
            const std::vector<double> tops = packed(run, wishes, x, x + width);
            if (!tops.empty() && stackedAt(run, tops, toLeft ? x + width : x, bendX, toLeft, aside))
                return true;
        }
    }

    // The run's column against `edge` (its left edge, or its right edge
    // on the left of the points), its labels at `tops`, if it fits: added
    // to `aside`.
    bool stackedAt(const std::vector<Label> &run, const std::vector<double> &tops, double edge,
                   double bendX, bool toLeft, Aside &aside) const
    {
        Aside tried = aside;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const QSizeF &size = run[i].size;
            const QRectF box(QPointF(toLeft ? edge - size.width() : edge, tops[i]), size);
            if (!free(box) || !inOrder(box, run[i].point.y(), m_besides) ||
                !inOrder(box, run[i].point.y(), aside.entries))
                return false;
            for (const Aside::Entry &other : tried.entries) {
                if (overlaps(other.box.adjusted(-m_gap, -m_gap, m_gap, m_gap), box))
                    return false;
                if (std::any_of(other.lines.begin(), other.lines.end(),
                                [&](const Segment &line) { return enters(line, box); }))
                    return false;
            }
            // Level to the bend, or where that passes over other points,
            // straight from the point.
            Aside::Entry made = entry(run[i], box, bendX);
            if (!clear(made, run[i], tried)) {
                made = entry(run[i], box, run[i].point.x());
                if (!clear(made, run[i], tried))
                    return false;
            }
            tried.entries.push_back(made);
        }
        aside = std::move(tried);
        return true;
    }

    bool ownedBy(const QRectF &box, const Label &label) const
    {
        const double own = distance(box, label.point);
        const double reach = Nearer * own;
        const auto from = firstAtOrBelow(box.top() - reach);
        for (auto it = from; it != m_byDepth.end(); ++it) {
            const QPointF &other = m_points[std::size_t(*it)];
            if (other.y() > box.bottom() + reach)
                break;
            if (*it != label.index && distance(box, other) < reach)
                return false;
        }
        return true;
    }

    // Tops for the run's labels one under another, in depth order, each as
    // near its point's height as the order allows: neighbours that would
    // overlap are pooled at the mean of their wishes. None where the room is
    // not tall enough.
    std::vector<double> stacked(const std::vector<Label> &run) const
    {
        std::vector<double> offset;
        double height = 0;
        for (const Label &label : run) {
            offset.push_back(height);
            height += label.size.height() + m_gap;
        }
        height -= m_gap;
        if (height > m_room.height() + Touch)
            return {};
        struct Pool
        {
            double sum;
            std::size_t size;
            double mean() const { return sum / double(size); }
        };
        std::vector<Pool> pools;
        for (std::size_t i = 0; i < run.size(); ++i) {
            pools.push_back({run[i].point.y() - run[i].size.height() / 2 - offset[i], 1});
            while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
                pools[pools.size() - 2].sum += pools.back().sum;
                pools[pools.size() - 2].size += pools.back().size;
                pools.pop_back();
            }
        }
        std::vector<double> tops;
        const double lowest = m_room.bottom() - height;
        for (const Pool &pool : pools) {
            // The whole stack stays in the room: every pool is shifted alike.
            const double top =
                std::clamp(pool.mean(), m_room.top(), std::max(lowest, m_room.top()));
            for (std::size_t k = 0; k < pool.size; ++k)
                tops.push_back(top + offset[tops.size()]);
        }
        // Pools clamped at the room's ends may now overlap their neighbours.
        for (std::size_t i = 1; i < tops.size(); ++i)
            tops[i] = std::max(tops[i], tops[i - 1] + run[i - 1].size.height() + m_gap);
        for (std::size_t i = tops.size() - 1; i-- > 0;)
            tops[i] = std::min(tops[i], tops[i + 1] - run[i].size.height() - m_gap);
        return tops;
    }

    // The stacked `wishes` moved, in depth order, off whatever stands in
    // the upright strip from `left` to `right`: the lines crossing it, the
    // discs, the labels and the kept-clear boxes in it. Each label goes to
    // the nearest free height below the one above it that still leaves
    // room for those below it. None where they do not all fit.
    std::vector<double> packed(const std::vector<Label> &run, const std::vector<double> &wishes,
                               double left, double right) const
    {
        double height = 0;
        for (const Label &label : run)
            height = std::max(height, label.size.height());
        // The tops at which a box of the strip meets something: open ranges.
        std::vector<std::pair<double, double>> blocked;
        const auto block = [&](const QRectF &rect) {
            if (rect.left() < right - Touch && left < rect.right() - Touch)
                blocked.emplace_back(rect.top() - height, rect.bottom());
        };
        for (const QRectF &rect : m_layer.rects())
            block(rect);
        for (const QRectF &rect : m_clear)
            block(rect);
        for (const auto &[from, to] : m_lines.across(left, right, m_gap))
            blocked.emplace_back(from - height, to);
        std::sort(blocked.begin(), blocked.end());
        // The free ranges of tops, closed, in order.
        std::vector<std::pair<double, double>> open;
        double at = m_room.top();
        const double last = m_room.bottom() - height;
        for (const auto &[from, to] : blocked) {
            if (from > at + Touch)
                open.emplace_back(at, std::min(from, last));
            at = std::max(at, to);
            if (at > last)
                break;
        }
        if (at <= last)
            open.emplace_back(at, last);
        std::erase_if(open, [](const auto &range) { return range.first > range.second; });
        if (open.empty())
            return {};
        // The free top nearest `y` at or below it, and at or above it.
        const auto down = [&](double y) -> double {
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (it->first <= y)
                    return std::min(y, it->second);
            }
            return -INFINITY;
        };
        const auto up = [&](double y) -> double {
            for (const auto &range : open) {
                if (range.second >= y)
                    return std::max(y, range.first);
            }
            return INFINITY;
        };
        const std::size_t n = run.size();
        // The lowest top each label may take and leave room for those below.
        std::vector<double> latest(n);
        for (std::size_t i = n; i-- > 0;) {
            latest[i] = down(i + 1 < n ? latest[i + 1] - height - m_gap : last);
            if (!std::isfinite(latest[i]))
                return {};
        }
        std::vector<double> tops;
        double lowest = m_room.top();
        for (std::size_t i = 0; i < n; ++i) {
            const double wish = std::clamp(wishes[i], lowest, std::max(lowest, latest[i]));
            const double below = up(wish), above = down(wish);
            const double top = above >= lowest && wish - above <= below - wish ? above : below;
            if (!(top <= latest[i] + Touch))
                return {};
            tops.push_back(top);
            lowest = top + height + m_gap;
        }
        return tops;
    }

    const std::vector<QPointF> &m_points;
    QRectF m_room;
    double m_radius;
    double m_gap;
    const LineIndex &m_lines;
    Layer m_layer;
    std::vector<QRectF> m_clear;
    std::vector<Aside::Entry> m_besides;
    std::vector<int> m_byDepth;
    // The first of m_byDepth whose point is at `y` or below it.
    std::vector<int>::const_iterator firstAtOrBelow(double y) const
    {
        return std::lower_bound(m_byDepth.begin(), m_byDepth.end(), y, [&](int i, double at) {
            return m_points[std::size_t(i)].y() < at;
        });
    }
};

} // namespace

std::vector<Placed> place(const std::vector<QPointF> &points, const std::vector<QSizeF> &sizes,
                          const QRectF &area, double radius, double gap,
                          const std::vector<QRectF> &keepClear, const LineIndex &lines)
{
    radius = std::isfinite(radius) ? std::max(radius, 0.0) : 0;
    gap = std::isfinite(gap) ? std::max(gap, 0.0) : 0;
    std::vector<Label> labels;
    if (!(std::isfinite(area.left()) && std::isfinite(area.top()) && std::isfinite(area.width()) &&
          std::isfinite(area.height())))
        return std::vector<Placed>(points.size());
    for (std::size_t i = 0; i < points.size() && i < sizes.size(); ++i) {
        const QPointF &point = points[i];
        const QSizeF &size = sizes[i];
        if (std::isfinite(point.x()) && std::isfinite(point.y()) && size.width() > 0 &&
            size.height() > 0 && std::isfinite(size.width()) && std::isfinite(size.height()))
            labels.push_back({int(i), point, size});
    }
    // In depth order, so that the shallower of two crowding labels keeps its place.
    std::stable_sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) {
        return a.point.y() < b.point.y() ||
               (a.point.y() == b.point.y() && a.point.x() < b.point.x());
    });

    // Labels that find no room beside their points go aside, and so do
    // those a leader would pass under, until no leader passes under a label.
    std::vector<bool> aside(labels.size(), false);
    for (;;) {
        Placer placer(points, area, radius, gap, keepClear, lines);
        std::vector<Label> waiting;
        std::vector<std::pair<int, QRectF>> besides;
        std::vector<Placed> tried(points.size());
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const QRectF box = aside[k] ? QRectF() : placer.beside(labels[k]);
            if (box.isEmpty()) {
                aside[k] = true;
                waiting.push_back(labels[k]);
            } else {
                placer.take(labels[k], box);
                tried[std::size_t(labels[k].index)] = {box, false, {}};
                besides.emplace_back(int(k), box);
            }
        }
        const std::optional<std::vector<Aside::Entry>> entries = placer.untangled(waiting);
        if (!entries)
            return std::vector<Placed>(points.size());
        const std::vector<int> crossed = placer.crossedBy(*entries, besides);
        if (crossed.empty()) {
            for (const Aside::Entry &entry : *entries)
                tried[std::size_t(entry.index)] = {entry.box, true, entry.bend};
            return tried;
        }
        for (const int k : crossed)
            aside[std::size_t(k)] = true;
    }
}

std::vector<QPointF> leaderLine(const Placed &placed, QPointF point, double radius)
{
    const QPointF end = leaderEnd(placed.box, point);
    const QPointF first = placed.bend == point ? end : placed.bend;
    const QPointF towards = first - point;
    const double length = std::hypot(towards.x(), towards.y());
    if (!(length > radius))
        return {};
    std::vector<QPointF> line{point + towards * (radius / length)};
    if (first != end)
        line.push_back(first);
    line.push_back(end);
    return line;
}

QPointF leaderEnd(const QRectF &box, QPointF point)
{
    if (point.x() < box.left())
        return {box.left(), box.center().y()};
    if (point.x() > box.right())
        return {box.right(), box.center().y()};
    if (point.y() < box.top())
        return {box.center().x(), box.top()};
    if (point.y() > box.bottom())
        return {box.center().x(), box.bottom()};
    return box.center();
}

} // namespace LabelPlacement
