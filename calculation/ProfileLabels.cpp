#include "ProfileLabels.h"

#include <algorithm>
#include <cmath>

namespace ProfileLabels {

namespace {

// Boxes that only touch do not overlap, whatever the rounding of their edges.
constexpr double Touch = 1e-9;
// A label beside its point is at least this much nearer to it than to any
// other point, or it could be read as the other's.
constexpr double Nearer = 2;
// Columns tried in full for each group, the nearest first.
constexpr std::size_t ColumnsTried = 12;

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

struct Label
{
    int index = 0;
    QPointF point;
    QSizeF size;
};

// Labels in a column: the tops of the first `count` of them (in depth
// order), and how far they sit from their points.
struct Stack
{
    std::vector<double> tops;
    std::vector<QRectF> boxes;
    double cost = 0;
};

class Placer
{
public:
    Placer(const std::vector<QPointF> &points, const QRectF &area, double radius, double gap,
           const std::vector<QRectF> &keepClear)
        : m_points(points), m_room(area.adjusted(gap, gap, -gap, -gap)), m_radius(radius),
          m_gap(gap)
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
        return std::none_of(m_clear.begin(), m_clear.end(),
                            [&](const QRectF &rect) { return overlaps(rect, box); });
    }

    void take(const QRectF &box) { m_layer.add(box.adjusted(-m_gap, -m_gap, m_gap, m_gap)); }

    // Beside its point, in the first of the natural places that is free and
    // nearer to this point than to any other.
    QRectF beside(const Label &label) const
    {
        const double reach = m_radius + m_gap;
        const double w = label.size.width(), h = label.size.height();
        const double x = label.point.x(), y = label.point.y();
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
        return {};
    }

    // Columns for the labels that found no room beside their points, each
    // taking the shallowest of those left that it can hold.
    void columns(std::vector<Label> waiting, std::vector<Placed> &placed)
    {
        while (!waiting.empty()) {
            Stack best;
            for (const double x : columnPlaces(waiting, ColumnsTried)) {
                Stack stack = stackAt(waiting, x, true);
                if (stack.tops.size() > best.tops.size() ||
                    (stack.tops.size() == best.tops.size() && !stack.tops.empty() &&
                     stack.cost < best.cost)) {
                    best = std::move(stack);
                }
            }
            if (best.tops.empty()) {
                // The shallowest fits in none of the near columns: the
                // nearest place it fits, in depth order if it can be, else
                // out of it, else nowhere.
                const std::vector<Label> one{waiting.front()};
                const std::vector<double> places = columnPlaces(one, SIZE_MAX);
                for (const bool inOrder : {true, false}) {
                    for (const double x : places) {
                        best = stackAt(one, x, inOrder);
                        if (!best.tops.empty())
                            break; // the nearest place it fits
                    }
                    if (!best.tops.empty())
                        break;
                }
                if (best.tops.empty()) {
                    waiting.erase(waiting.begin());
                    continue;
                }
            }
            for (std::size_t i = 0; i < best.boxes.size(); ++i) {
                take(best.boxes[i]);
                m_stacked.push_back(best.boxes[i].adjusted(-m_gap, -m_gap, m_gap, m_gap));
                placed[std::size_t(waiting[i].index)] = {best.boxes[i], true};
            }
            waiting.erase(waiting.begin(), waiting.begin() + std::ptrdiff_t(best.tops.size()));
        }
    }

private:
    bool ownedBy(const QRectF &box, const Label &label) const
    {
        const double own = distance(box, label.point);
        const double reach = Nearer * own;
        const auto from =
            std::lower_bound(m_byDepth.begin(), m_byDepth.end(), box.top() - reach,
                             [&](int i, double y) { return m_points[std::size_t(i)].y() < y; });
        for (auto it = from; it != m_byDepth.end(); ++it) {
            const QPointF &other = m_points[std::size_t(*it)];
            if (other.y() > box.bottom() + reach)
                break;
            if (*it != label.index && distance(box, other) < reach)
                return false;
        }
        return true;
    }

    // Boxes in a column at `x` as wide as the widest of `labels`: against
    // the column's side that faces the points, so that the leaders are short.
    struct Column
    {
        double x = 0;
        double width = 0;
        bool leftOfPoints = false;

        Column(const std::vector<Label> &labels, double left) : x(left)
        {
            double across = 0;
            for (const Label &label : labels) {
                width = std::max(width, label.size.width());
                across += label.point.x();
            }
            leftOfPoints = x + width / 2 < across / double(std::max<std::size_t>(labels.size(), 1));
        }

        QRectF box(const QSizeF &size, double top) const
        {
            return {QPointF(leftOfPoints ? x + width - size.width() : x, top), size};
        }
    };

    // Left edges of columns as wide as the widest of `labels`: against the
    // side of a point or of anything kept clear, or against the edge of the
    // room; the `count` nearest to the points, the nearest first.
    std::vector<double> columnPlaces(const std::vector<Label> &labels, std::size_t count) const
    {
        double width = 0, top = INFINITY, bottom = -INFINITY;
        for (const Label &label : labels) {
            width = std::max(width, label.size.width());
            top = std::min(top, label.point.y());
            bottom = std::max(bottom, label.point.y());
        }
        double height = 0;
        for (const Label &label : labels)
            height += label.size.height() + m_gap;
        // Only what stands level with where the column could go bounds it;
        // a column for any one label anywhere minds everything.
        top = count == SIZE_MAX ? -INFINITY : top - height;
        bottom = count == SIZE_MAX ? INFINITY : bottom + height;
        std::vector<double> places{m_room.left(), m_room.right() - width};
        auto against = [&](const QRectF &rect) {
            if (rect.bottom() > top && rect.top() < bottom) {
                places.push_back(rect.right());
                places.push_back(rect.left() - width);
            }
        };
        for (const QRectF &rect : m_layer.rects())
            against(rect);
        for (const QRectF &rect : m_clear)
            against(rect);
        std::vector<std::pair<double, double>> ranked;
        for (const double x : places) {
            if (x < m_room.left() - Touch || x + width > m_room.right() + Touch)
                continue;
            double far = 0;
            for (const Label &label : labels)
                far += std::max({x - label.point.x(), 0.0, label.point.x() - x - width});
            ranked.emplace_back(far, x);
        }
        std::sort(ranked.begin(), ranked.end());
        std::vector<double> chosen;
        for (const auto &[far, x] : ranked) {
            if (chosen.size() >= count)
                break;
            if (std::none_of(chosen.begin(), chosen.end(),
                             [x](double c) { return std::abs(c - x) < Touch; }))
                chosen.push_back(x);
        }
        return chosen;
    }

    // The labels stacked in depth order in the column at `x`, each as near
    // its point's height as the others and what stands in the column allow:
    // as many of them, from the shallowest, as it holds.
    Stack stackAt(const std::vector<Label> &labels, double x, bool inOrder) const
    {
        double width = 0;
        for (const Label &label : labels)
            width = std::max(width, label.size.width());
        // Heights in the column that something else takes, sorted and merged.
        std::vector<std::pair<double, double>> taken;
        auto block = [&](const QRectF &rect) {
            if (rect.left() < x + width - Touch && x < rect.right() - Touch)
                taken.emplace_back(rect.top(), rect.bottom());
        };
        for (const QRectF &rect : m_layer.rects())
            block(rect);
        for (const QRectF &rect : m_clear)
            block(rect);
        // Deeper labels go below those an earlier column holds where the
        // columns share a strip, so that their leaders do not cross.
        for (const QRectF &rect : m_stacked)
            block(inOrder ? QRectF(QPointF(rect.left(), m_room.top()), rect.bottomRight()) : rect);
        std::sort(taken.begin(), taken.end());
        std::vector<std::pair<double, double>> merged;
        for (const auto &span : taken) {
            if (!merged.empty() && span.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }

        Stack stack = settle(labels, merged, labels.size());
        if (stack.tops.size() < labels.size() && !stack.tops.empty()) {
            // Settled again without the labels that do not fit, nearer their points.
            Stack fewer = settle(labels, merged, stack.tops.size());
            if (fewer.tops.size() == stack.tops.size())
                stack = std::move(fewer);
        }
        stack.cost = 0;
        const Column column(labels, x);
        for (std::size_t i = 0; i < stack.tops.size(); ++i) {
            const QRectF box = column.box(labels[i].size, stack.tops[i]);
            stack.boxes.push_back(box);
            const QPointF &point = labels[i].point;
            stack.cost += std::max({box.left() - point.x(), 0.0, point.x() - box.right()}) +
                          std::abs(box.center().y() - point.y());
        }
        return stack;
    }

    // Tops for the first `count` labels: where they would sit with only each
    // other to mind (each as near its point's height as the order allows),
    // then moved down past what stands in the column, or up where down ends
    // below the room.
    Stack settle(const std::vector<Label> &labels,
                 const std::vector<std::pair<double, double>> &taken, std::size_t count) const
    {
        // With o[i] the room the labels above take, tops[i] - o[i] may only
        // grow: pool neighbours that would break that at the mean of their wishes.
        std::vector<double> offset(count);
        double below = 0;
        for (std::size_t i = 0; i < count; ++i) {
            offset[i] = below;
            below += labels[i].size.height() + m_gap;
        }
        struct Pool
        {
            double sum;
            std::size_t size;
        };
        std::vector<Pool> pools;
        for (std::size_t i = 0; i < count; ++i) {
            const double wish = labels[i].point.y() - labels[i].size.height() / 2 - offset[i];
            pools.push_back({wish, 1});
            while (pools.size() > 1 &&
                   pools[pools.size() - 2].sum / double(pools[pools.size() - 2].size) >
                       pools.back().sum / double(pools.back().size)) {
                pools[pools.size() - 2].sum += pools.back().sum;
                pools[pools.size() - 2].size += pools.back().size;
                pools.pop_back();
            }
        }
        const double lowest =
            count ? m_room.bottom() - labels[count - 1].size.height() - offset[count - 1]
                  : m_room.bottom();
        std::vector<double> tops;
        tops.reserve(count);
        for (const Pool &pool : pools) {
            const double shift = std::clamp(pool.sum / double(pool.size), m_room.top(),
                                            std::max(lowest, m_room.top()));
            for (std::size_t k = 0; k < pool.size; ++k)
                tops.push_back(shift + offset[tops.size()]);
        }

        // Down past what is in the way; as far as the room allows.
        Stack down;
        {
            double next = m_room.top();
            std::size_t at = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const double h = labels[i].size.height();
                double y = std::max(tops[i], next);
                while (at < taken.size() && taken[at].second <= y + Touch)
                    ++at;
                while (at < taken.size() && taken[at].first < y + h - Touch) {
                    y = std::max(y, taken[at].second);
                    ++at;
                }
                if (y + h > m_room.bottom() + Touch)
                    break;
                down.tops.push_back(y);
                next = y + h + m_gap;
            }
        }
        if (down.tops.size() == count)
            return down;

        // Up past it instead, from the deepest.
        Stack up;
        {
            up.tops.assign(count, 0);
            double next = m_room.bottom();
            std::size_t at = taken.size();
            bool fits = true;
            for (std::size_t i = count; i-- > 0;) {
                const double h = labels[i].size.height();
                double y = std::min(tops[i], next - h);
                while (at > 0 && taken[at - 1].first >= y + h - Touch)
                    --at;
                while (at > 0 && taken[at - 1].second > y + Touch) {
                    y = std::min(y, taken[at - 1].first - h);
                    --at;
                }
                if (y < m_room.top() - Touch) {
                    fits = false;
                    break;
                }
                up.tops[i] = y;
                next = y - m_gap;
            }
            if (fits)
                return up;
        }
        return down;
    }

    const std::vector<QPointF> &m_points;
    QRectF m_room;
    double m_radius;
    double m_gap;
    Layer m_layer;
    std::vector<QRectF> m_clear;
    std::vector<QRectF> m_stacked; // labels held in columns, grown by the gap
    std::vector<int> m_byDepth;
};

} // namespace

std::vector<Placed> place(const std::vector<QPointF> &points, const std::vector<QSizeF> &sizes,
                          const QRectF &area, double radius, double gap,
                          const std::vector<QRectF> &keepClear)
{
    std::vector<Placed> placed(points.size());
    radius = std::isfinite(radius) ? std::max(radius, 0.0) : 0;
    gap = std::isfinite(gap) ? std::max(gap, 0.0) : 0;
    Placer placer(points, area, radius, gap, keepClear);

    std::vector<Label> labels;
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

    std::vector<Label> waiting;
    for (const Label &label : labels) {
        const QRectF box = placer.beside(label);
        if (box.isEmpty()) {
            waiting.push_back(label);
        } else {
            placer.take(box);
            placed[std::size_t(label.index)] = {box, false};
        }
    }
    placer.columns(std::move(waiting), placed);
    return placed;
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

} // namespace ProfileLabels
