#pragma once

#include <QPolygonF>
#include <QRectF>
#include <map>
#include <utility>
#include <vector>

// The lines a page draws, in pixels, found by where they run: whether a box
// comes near any of them, and at which heights they cross an upright strip.
// Labels keep off them, so that no label's patch hides a line.
class LineIndex
{
public:
    // `line` among the lines kept clear; `owner` names it for a box that
    // may stand on its own line, as a value on its isobar.
    void add(const QPolygonF &line, int owner = NoOwner);
    bool empty() const { return m_segments.empty(); }

    // Whether a line other than `except`'s (or, for AnyOwner, other than
    // every owned one) comes within `reach` of `box`.
    bool meets(const QRectF &box, double reach, int except = NoOwner) const;
    // The heights, from and to, of the lines within `reach` of the upright
    // strip from `left` to `right`.
    std::vector<std::pair<double, double>> across(double left, double right, double reach) const;

    static constexpr int NoOwner = -1;
    static constexpr int AnyOwner = -2;

private:
    struct Segment
    {
        QPointF from, to;
        QRectF bounds;
        int owner = NoOwner;
    };
    // Columns of the page this wide hold the segments that reach into them.
    static constexpr double Column = 32;
    template <typename Visit> void visit(double left, double right, Visit &&visit) const;

    std::vector<Segment> m_segments;
    std::map<int, std::vector<int>> m_columns;
};
