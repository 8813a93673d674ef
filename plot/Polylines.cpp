/*
 * Turns a parametric curve into a polyline by even steps, refined by recursive halving, and thins
 * an existing polyline to the points needed to stay within a tolerance. Both measure straying as
 * the distance from the chord between two kept points.
 */
#include "Polylines.h"

#include "PlotGeometry.h"

#include <utility>
#include <vector>

namespace Polylines {

QPolygonF sampled(const std::function<QPointF(double)> &at, double from, double to,
                  double tolerance)
{
    // Sixteen even steps, each halved at most eight times, so one curve gets at most 16·256 + 1
    // points.
    constexpr int Steps = 16;
    constexpr int Halvings = 8;
    QPolygonF points;
    const auto follow = [&](auto &self, double t0, QPointF p0, double t1, QPointF p1,
                            int halvings) -> void {
        const double t = (t0 + t1) / 2;
        const QPointF middle = at(t);
        // Only the midpoint is tested, so a wiggle that leaves the midpoint on the chord ends the
        // halving there.
        if (halvings > 0 && PlotGeometry::distanceFromLine(middle, p0, p1) > tolerance) {
            self(self, t0, p0, t, middle, halvings - 1);
            self(self, t, middle, t1, p1, halvings - 1);
        } else {
            // Each accepted piece appends only its end point, so the start it shares with the
            // previous piece is never doubled.
            points << p1;
        }
    };
    double t0 = from;
    QPointF p0 = at(t0);
    points << p0;
    for (int i = 1; i <= Steps; ++i) {
        const double t1 = from + (to - from) * i / Steps;
        const QPointF p1 = at(t1);
        follow(follow, t0, p0, t1, p1, Halvings);
        t0 = t1;
        p0 = p1;
    }
    return points;
}

QPolygonF simplified(const QPolygonF &line, double tolerance)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(size_t(line.size()), false);
    // Both ends are always kept. Each span's farthest inner point beyond the tolerance is kept and
    // splits the span in two.
    keep.front() = keep.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        double farthest = 0;
        qsizetype at = -1;
        for (qsizetype i = from + 1; i < to; ++i) {
            const double off = PlotGeometry::distanceFromLine(line[i], line[from], line[to]);
            if (off > farthest) {
                farthest = off;
                at = i;
            }
        }
        // A span whose inner points all lie within the tolerance keeps none of them: a straight
        // run of 100 points comes back as its two ends.
        if (at >= 0 && farthest > tolerance) {
            keep[size_t(at)] = true;
            spans.push_back({from, at});
            spans.push_back({at, to});
        }
    }
    QPolygonF kept;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (keep[size_t(i)])
            kept << line[i];
    return kept;
}

} // namespace Polylines
