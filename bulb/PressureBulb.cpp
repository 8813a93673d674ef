#include "PressureBulb.h"

#include "Boussinesq.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace PressureBulb {

double sectionFactor(double B, double x, double z)
{
    if (!(B > 0) || !std::isfinite(B) || std::isnan(x) || std::isnan(z))
        return NAN;
    // The section is symmetric about the centre line.
    x = std::abs(x);
    if (z < 0 || std::isinf(x) || std::isinf(z))
        return 0;
    const double half = B / 2;
    if (z == 0)
        return x < half ? 1 : x == half ? 0.5 : 0;
    // Either side of the section the footing is B/2 wide: two halves, each
    // the rectangle reaching to the far edge (B/2 + x across) plus, under the
    // footing, the one reaching to the near edge (B/2 - x), or less, beyond
    // its edge, the one reaching to where the footing starts (x - B/2).
    const double n = half / z;
    const double nearSide = half - x;
    const double farCorner = newmarkCornerFactor((half + x) / z, n);
    const double nearCorner = newmarkCornerFactor(std::abs(nearSide) / z, n);
    const double factor = 2 * (nearSide < 0 ? farCorner - nearCorner : farCorner + nearCorner);
    // Far beyond the edge the two rectangles agree to their last bits.
    return std::clamp(factor, 0.0, 1.0);
}

std::vector<double> tenths()
{
    return {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1};
}

namespace {

// Across: even steps, with the footing's edge on a column, so that the
// jump from 1 to 0 at the base falls on a grid line, not inside a cell.
std::vector<double> columnsOf(double B, double halfWidth, int cells)
{
    std::vector<double> xs;
    const double edge = B / 2;
    if (edge >= halfWidth || cells < 2) {
        for (int i = 0; i <= cells; ++i)
            xs.push_back(halfWidth * i / cells);
        return xs;
    }
    const int under = std::clamp(int(std::lround(cells * edge / halfWidth)), 1, cells - 1);
    const double step = edge / under;
    for (int i = 0; i * step < halfWidth - step / 2; ++i)
        xs.push_back(i * step);
    xs.push_back(halfWidth);
    return xs;
}

// Down: qz/q changes fastest near the base, most of all at the footing's
// edge, where it jumps from 1 to 0 at the base itself. Rows stand closer
// there (sinh spacing: ten times closer at the base than at the bottom), and
// the first row lies a little below the base, where the field is still
// continuous: the isobars fan out of the edge from there.
std::vector<double> rowsOf(double B, double depth, int cells)
{
    const double first = 1e-3 * std::min(B, depth);
    constexpr double grading = 3;
    std::vector<double> zs;
    for (int j = 0; j <= cells; ++j)
        zs.push_back(first + (depth - first) * std::sinh(grading * j / cells) / std::sinh(grading));
    // Lines the bottom cuts end on it, not a rounding above it.
    zs.back() = depth;
    return zs;
}

struct Field
{
    double B;
    std::vector<double> xs, zs;
    std::vector<double> values; // row by row
    long long *evaluations;

    double at(double x, double z) const
    {
        ++*evaluations;
        return sectionFactor(B, x, z);
    }
    int nodes() const { return int(xs.size()); }
    double value(int i, int j) const { return values[std::size_t(j) * xs.size() + std::size_t(i)]; }
};

// Where `level` lies between two nodes whose values straddle it: linear
// interpolation first, then regula falsi (Illinois) on the field along the
// cell edge, so that each point of an isobar lies on it, however sharply
// the field bends between the nodes.
QPointF crossing(const Field &field, QPointF a, double fa, QPointF b, double fb, double level)
{
    double ga = fa - level, gb = fb - level;
    if (ga == 0)
        return a;
    if (gb == 0)
        return b;
    double sa = 0, sb = 1;
    int kept = 0;
    double s = 0;
    for (int step = 0; step < 60; ++step) {
        s = (sa * gb - sb * ga) / (gb - ga);
        if (!(s > sa && s < sb))
            break;
        const QPointF p = a + s * (b - a);
        const double g = field.at(p.x(), p.y()) - level;
        if (std::abs(g) < 1e-10)
            break;
        if ((g > 0) == (gb > 0)) {
            sb = s;
            gb = g;
            if (kept == -1)
                ga /= 2;
            kept = -1;
        } else {
            sa = s;
            ga = g;
            if (kept == 1)
                gb /= 2;
            kept = 1;
        }
    }
    return a + s * (b - a);
}

using Line = std::vector<QPointF>;

// Where an isobar crosses the cell edges of the half section, and which of
// those points it joins within a cell (each at most two others).
struct Crossings
{
    std::vector<QPointF> points;
    std::vector<std::array<int, 2>> links;
};

// Marching squares over the half section.
Crossings crossingsOf(const Field &field, double level)
{
    const int nx = field.nodes() - 1, nz = int(field.zs.size()) - 1;
    // Edges across (i, j)-(i+1, j) first, then edges down (i, j)-(i, j+1).
    const int across = nx * (nz + 1);
    std::vector<int> pointOf(std::size_t(across + (nx + 1) * nz), -1);
    std::vector<QPointF> points;
    auto node = [&](int i, int j) { return QPointF(field.xs[i], field.zs[j]); };
    auto point = [&](int edge, int i, int j, int di, int dj) {
        int &index = pointOf[std::size_t(edge)];
        if (index < 0) {
            index = int(points.size());
            points.push_back(crossing(field, node(i, j), field.value(i, j), node(i + di, j + dj),
                                      field.value(i + di, j + dj), level));
        }
        return index;
    };
    std::vector<std::array<int, 2>> links;
    auto link = [&](int p, int q) {
        links.resize(points.size(), {-1, -1});
        for (auto [from, to] : {std::pair(p, q), std::pair(q, p)})
            (links[std::size_t(from)][0] < 0 ? links[std::size_t(from)][0]
                                             : links[std::size_t(from)][1]) = to;
    };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Corners clockwise from the top left, edges clockwise from the top.
            const bool above[4] = {field.value(i, j) > level, field.value(i + 1, j) > level,
                                   field.value(i + 1, j + 1) > level,
                                   field.value(i, j + 1) > level};
            int cut[4] = {-1, -1, -1, -1};
            if (above[0] != above[1])
                cut[0] = point(j * nx + i, i, j, 1, 0);
            if (above[1] != above[2])
                cut[1] = point(across + j * (nx + 1) + i + 1, i + 1, j, 0, 1);
            if (above[2] != above[3])
                cut[2] = point((j + 1) * nx + i, i, j + 1, 1, 0);
            if (above[3] != above[0])
                cut[3] = point(across + j * (nx + 1) + i, i, j, 0, 1);
            const int cuts = int(std::count_if(cut, cut + 4, [](int c) { return c >= 0; }));
            if (cuts == 2) {
                int ends[2], k = 0;
                for (int c : cut)
                    if (c >= 0)
                        ends[k++] = c;
                link(ends[0], ends[1]);
            } else if (cuts == 4) {
                // A saddle, which qz/q has nowhere in the section: none shows
                // on grids from 1 x 1 cells up. Should one, the mean of the
                // corners says which opposite corners the isobar keeps together.
                const double mean = (field.value(i, j) + field.value(i + 1, j) +
                                     field.value(i + 1, j + 1) + field.value(i, j + 1)) /
                                    4;
                if ((mean > level) == above[0]) {
                    link(cut[0], cut[1]);
                    link(cut[2], cut[3]);
                } else {
                    link(cut[3], cut[0]);
                    link(cut[1], cut[2]);
                }
            }
        }
    }
    links.resize(points.size(), {-1, -1});
    return {std::move(points), std::move(links)};
}

// The crossings joined into lines: from the ends (on the section's edges)
// first, then closed loops.
std::vector<Line> linesOf(const Crossings &crossings)
{
    const std::vector<QPointF> &points = crossings.points;
    const std::vector<std::array<int, 2>> &links = crossings.links;
    std::vector<Line> lines;
    std::vector<bool> taken(points.size(), false);
    auto walk = [&](int start) {
        Line line;
        int previous = -1, at = start;
        while (at >= 0 && !taken[std::size_t(at)]) {
            taken[std::size_t(at)] = true;
            line.push_back(points[std::size_t(at)]);
            const auto &next = links[std::size_t(at)];
            const int to = next[0] != previous ? next[0] : next[1];
            previous = at;
            at = to;
        }
        if (at == start)
            line.push_back(points[std::size_t(start)]);
        lines.push_back(std::move(line));
    };
    for (std::size_t p = 0; p < points.size(); ++p)
        if (!taken[p] && (links[p][0] < 0 || links[p][1] < 0))
            walk(int(p));
    for (std::size_t p = 0; p < points.size(); ++p)
        if (!taken[p])
            walk(int(p));
    return lines;
}

// The image of a line in the centre line, in the same order; 0 - x keeps
// its points on the centre line at +0.
Line mirrored(const Line &line)
{
    Line out;
    for (const QPointF &p : line)
        out.emplace_back(0 - p.x(), p.y());
    return out;
}

// A half line that reaches the centre line goes on as its mirror image;
// any other has its mirror image beside it.
std::vector<Line> wholeLines(const std::vector<Line> &halves)
{
    std::vector<Line> lines;
    for (Line half : halves) {
        if (half.empty())
            continue;
        if (half.front().x() == 0 && half.back().x() != 0)
            std::reverse(half.begin(), half.end());
        if (half.back().x() == 0) {
            // Out along the mirror image to the centre line, back along the
            // line itself; one that starts there too closes on itself.
            Line whole = mirrored(half);
            whole.insert(whole.end(), half.rbegin() + 1, half.rend());
            lines.push_back(std::move(whole));
        } else {
            lines.push_back(mirrored(half));
            lines.push_back(std::move(half));
        }
    }
    for (Line &line : lines)
        if (line.front().x() > line.back().x())
            std::reverse(line.begin(), line.end());
    return lines;
}

} // namespace

Section isobars(double B, double width, double depth, const std::vector<double> &values, Grid grid)
{
    Section section;
    for (double value : values)
        section.isobars.push_back({value, {}, std::nullopt, 0});
    auto usable = [](double size) { return size > 0 && std::isfinite(size); };
    if (!usable(B) || !usable(width) || !usable(depth) || grid.columns <= 0 || grid.rows <= 0)
        return section;

    // Only the half x >= 0 is evaluated: (columns + 1) x (rows + 1) nodes,
    // then a few evaluations for each point of an isobar. The default grid
    // with the tenths, B = 10 m in a section 40 m wide and 30 m deep: 19,481
    // nodes and 5,037 for the points, 49,036 corner factors, 1.6 ms here.
    Field field{B,
                columnsOf(B, width / 2, std::min(grid.columns, MostCells)),
                rowsOf(B, depth, std::min(grid.rows, MostCells)),
                {},
                &section.evaluations};
    field.values.reserve(field.xs.size() * field.zs.size());
    for (double z : field.zs)
        for (double x : field.xs)
            field.values.push_back(field.at(x, z));

    for (Isobar &isobar : section.isobars) {
        if (!(isobar.value > 0 && isobar.value < 1))
            continue;
        isobar.lines = wholeLines(linesOf(crossingsOf(field, isobar.value)));
        for (const Line &line : isobar.lines) {
            for (const QPointF &p : line) {
                isobar.halfWidth = std::max(isobar.halfWidth, std::abs(p.x()));
                if (p.x() == 0)
                    isobar.centreDepth = p.y();
            }
        }
    }
    return section;
}

} // namespace PressureBulb
