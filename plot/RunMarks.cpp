/*
 * Holds the run's drawn depths as points on the plot, with their qz texts, the obstacles labels
 * must avoid, and the places chosen for the labels; it then draws them and reports them mirrored.
 * A page builds it, adds its lines with keepOff and its reserved boxes with keepClear, and may
 * name the shading with nameShading before placeLabels. Each later box avoids what earlier calls
 * claimed. isClear checks a box against the lines, the discs, the kept boxes and the plot's inset;
 * isFree also checks the labels already placed and their leaders. m_depths, m_points and m_texts
 * share one index, and once labels are placed m_placed does too.
 */
#include "RunMarks.h"

#include "Canvas.h"
#include "NumberPatterns.h"
#include "PlotFrame.h"
#include "PlotGeometry.h"
#include "TextLines.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

RunMarks::RunMarks(const FinishedRun &run, const PlotLook &look, const PlotFrame &frame,
                   const std::function<QPointF(const RunDepth &)> &at)
    : m_unit(frame.unit), m_line(frame.line), m_radius(frame.radius), m_gap(2 * frame.unit),
      m_plot(frame.rect), m_font(look.font)
{
    for (size_t i = 0; i < run.depths.size(); ++i) {
        const RunDepth &depth = run.depths[i];
        // Only depths placed as Drawn get a point. m_depths keeps each one's index in run.depths,
        // which the selection and the reported points use.
        if (depth.place != RunDepth::Place::Drawn)
            continue;
        m_depths.push_back(int(i));
        m_points.push_back(at(depth));
        // qz with two fixed decimals, in the look's digits and signs.
        m_texts.push_back(formatNumber(depth.row.qz, NumberPattern::Fixed2, look.symbols));
    }
}

bool RunMarks::isClear(const QRectF &box, int standsOn, double aroundPoints) const
{
    // standsOn is passed as the owner to skip, so a label may touch its own line but no other.
    if (m_lines.meets(box, m_gap, standsOn))
        return false;
    // Each point keeps a square free, reaching its disc, the gap and aroundPoints: at unit 1 with
    // radius 4 and aroundPoints 0, boxes must stay out of a 12-pixel square around the point.
    const double reach = m_radius + m_gap + aroundPoints;
    for (const QPointF &point : m_points) {
        if (QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).intersects(box))
            return false;
    }
    for (const QRectF &other : m_keptClear) {
        if (other.adjusted(-m_gap, -m_gap, m_gap, m_gap).intersects(box))
            return false;
    }
    // Finally, the box must lie wholly inside the plot shrunk by the gap.
    return m_plot.adjusted(m_gap, m_gap, -m_gap, -m_gap).contains(box);
}

bool RunMarks::isFree(const QRectF &box, int standsOn, double aroundPoints) const
{
    if (!isClear(box, standsOn, aroundPoints))
        return false;
    const QRectF around = box.adjusted(-m_gap, -m_gap, m_gap, m_gap);
    // m_placed is indexed like m_points, so label i's leader starts at point i; an empty box is a
    // point with no label.
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const LabelPlacement::Placed &placed = m_placed[i];
        if (placed.box.isEmpty())
            continue;
        if (placed.box.adjusted(-m_gap, -m_gap, m_gap, m_gap).intersects(box))
            return false;
        if (!placed.leader)
            continue;
        // A box may not lie across another label's leader, even where it clears that label's own
        // box.
        const std::vector<QPointF> line = LabelPlacement::leaderLine(placed, m_points[i], m_radius);
        for (size_t k = 1; k < line.size(); ++k) {
            if (PlotGeometry::enters(line[k - 1], line[k], around))
                return false;
        }
    }
    return true;
}

void RunMarks::keepOff(const std::vector<QPolygonF> &lines, int owner)
{
    for (const QPolygonF &line : lines)
        m_lines.add(line, owner);
}

void RunMarks::keepClear(const QRectF &box)
{
    m_keptClear.push_back(box);
}

QRectF RunMarks::claimFirstFree(const std::vector<QRectF> &boxes, int standsOn, double aroundPoints)
{
    for (const QRectF &box : boxes) {
        // The first free box wins and is reserved at once, so later claims and labels keep off it.
        // If none is free, the result is an empty rect.
        if (isFree(box, standsOn, aroundPoints)) {
            keepClear(box);
            return box;
        }
    }
    return {};
}

void RunMarks::nameShading(double top, const QFontMetricsF &metrics)
{
    // At the plot's foot, or as near it as it finds room: across the plot,
    // or on one side of a centre line, on as many lines as that width needs.
    const QString name = unusableRangeName();
    const double inset = 4 * m_unit;
    std::vector<std::pair<QStringList, QSizeF>> shapes;
    // Two widths are tried: the plot's whole width less the insets, then half of it less a disc's
    // radius, for a box on one side of a centre line.
    for (const double width : {m_plot.width() - 2 * inset, m_plot.width() / 2 - m_radius - inset}) {
        double widest = 0;
        QStringList lines = wrapped(name, metrics, width, &widest);
        // A name in a narrow column would stand as a tower over the plot.
        if (lines.size() > 3)
            continue;
        const QSizeF size(widest + 2 * m_unit, lines.size() * m_line);
        shapes.emplace_back(std::move(lines), size);
    }
    // Tries heights from 3 units above the plot's foot upwards in half-line steps, stopping when
    // the box would reach `top`. At each height the wide shape comes first, then the narrow one,
    // each first at the right and then at the left.
    for (double bottom = m_plot.bottom() - 3 * m_unit; bottom > top; bottom -= m_line / 2) {
        for (const auto &[lines, size] : shapes) {
            for (const double left :
                 {m_plot.right() - inset - size.width(), m_plot.left() + inset}) {
                const QRectF box(QPointF(left, bottom - size.height()), size);
                // If nothing fits below `top`, no name is kept and m_shadingBox stays empty, which
                // shadingName and drawShadingName both treat as no name.
                if (box.top() > top && isClear(box)) {
                    m_shadingLines = lines;
                    m_shadingBox = box;
                    keepClear(box);
                    return;
                }
            }
        }
    }
}

std::vector<LabelPlacement::Placed> RunMarks::placedFor(const std::vector<bool> &labelled,
                                                        const std::vector<QSizeF> &sizes) const
{
    std::vector<QSizeF> asked(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A point not being labelled keeps a default size in `asked`.
        if (labelled[i])
            asked[i] = sizes[i];
    }
    return LabelPlacement::place(m_points, asked, m_plot, m_radius, m_gap, m_keptClear, m_lines);
}

void RunMarks::placeLabels(const PlotLook &look, const std::vector<int> &first)
{
    // Never smaller than the axes' numbers: a label that could not be read
    // is no label. Where they do not all fit, fewer of them, each at its own
    // point; the table beside the plot has them all.
    m_font = look.font;
    // Sizes come from the look's font on its device; each text is 2 units wider than its advance.
    const QFontMetricsF metrics(m_font, look.device);
    std::vector<QSizeF> sizes;
    for (const QString &text : m_texts)
        sizes.emplace_back(metrics.horizontalAdvance(text) + 2 * m_unit, metrics.lineSpacing());
    // tried below rejects any label whose centre lies more than three line spacings above or below
    // its point.
    const double reach = 3 * metrics.lineSpacing();
    std::vector<size_t> byDepth;
    for (size_t i = 0; i < m_points.size(); ++i) {
        // Points with a non-finite coordinate are never labelled; the rest are sorted shallow to
        // deep by pixel y, and points with equal y keep their order.
        if (std::isfinite(m_points[i].x()) && std::isfinite(m_points[i].y()))
            byDepth.push_back(i);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&](size_t a, size_t b) { return m_points[a].y() < m_points[b].y(); });
    std::vector<size_t> chosen;
    for (size_t i = 0; i < m_points.size(); ++i) {
        // The points offered first are those whose run.depths index is in `first` and that are
        // also finite.
        if (std::find(first.begin(), first.end(), m_depths[i]) != first.end() &&
            std::find(byDepth.begin(), byDepth.end(), i) != byDepth.end())
            chosen.push_back(i);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](size_t a, size_t b) { return m_points[a].y() < m_points[b].y(); });
    // The layout of the labels of `taken`, where each stands near its point.
    const auto tried = [&](const std::vector<size_t> &taken) {
        std::vector<bool> labelled(m_points.size(), false);
        for (const size_t i : taken)
            labelled[i] = true;
        std::vector<LabelPlacement::Placed> placed = placedFor(labelled, sizes);
        // A label set far above or below its point reads as the value at
        // the depth where it stands: near its point, or not at all. A
        // selected row's point is ringed, and a lone point is the only one
        // a leader can lead to: those may stand farther off.
        const auto byItsPoint = [&](size_t i) {
            if (placed[i].box.isEmpty())
                return false;
            // A label must have a box, and also be ringed, be the run's only finite point, or
            // stand within reach of its point's height.
            const bool ringed = std::find(chosen.begin(), chosen.end(), i) != chosen.end();
            return ringed || byDepth.size() == 1 ||
                   std::abs(placed[i].box.center().y() - m_points[i].y()) <= reach;
        };
        const bool all = std::all_of(taken.begin(), taken.end(), byItsPoint);
        // A layout is kept only if every taken label stands near enough its point; otherwise the
        // result is nullopt.
        return all ? std::optional(std::move(placed)) : std::nullopt;
    };
    // The order labels are offered in: the selected rows', then the
    // shallowest, the deepest, and evenly between, halving the gaps.
    std::vector<size_t> order = chosen;
    const auto offer = [&](size_t i) {
        if (std::find(order.begin(), order.end(), i) == order.end())
            order.push_back(i);
    };
    // For example, with 9 points by depth, indexes 0 and 8 come first, then 4, then 2 and 6, then
    // 1, 3, 5 and 7.
    if (!byDepth.empty()) {
        offer(byDepth.front());
        offer(byDepth.back());
        std::vector<std::pair<size_t, size_t>> gaps{{0, byDepth.size() - 1}};
        while (!gaps.empty()) {
            std::vector<std::pair<size_t, size_t>> halves;
            for (const auto &[low, high] : gaps) {
                // Neighbours have no point between them, so the loop ends once every gap is that
                // narrow.
                if (high - low < 2)
                    continue;
                const size_t middle = (low + high) / 2;
                offer(byDepth[middle]);
                halves.emplace_back(low, middle);
                halves.emplace_back(middle, high);
            }
            gaps = std::move(halves);
        }
    }
    // All of them where they fit; else each in turn where the labels taken
    // so far still all fit with it.
    if (auto all = tried(byDepth)) {
        m_placed = std::move(*all);
        return;
    }
    std::vector<size_t> taken;
    // Greedy fallback: each point in order is kept only if the whole set so far still places. A
    // failure drops that point and leaves the last good layout, which starts as all empty.
    m_placed.assign(m_points.size(), {});
    for (const size_t i : order) {
        taken.push_back(i);
        if (auto placed = tried(taken))
            m_placed = std::move(*placed);
        else
            taken.pop_back();
    }
}

std::vector<PointAt> RunMarks::points(const Mirror &mirror) const
{
    std::vector<PointAt> points;
    // Each point is reported with its run.depths index, in mirrored page coordinates.
    for (size_t i = 0; i < m_points.size(); ++i)
        points.push_back({m_depths[i], mirror.transform().map(m_points[i])});
    return points;
}

QRectF RunMarks::shadingName(const Mirror &mirror) const
{
    return m_shadingBox.isEmpty() ? QRectF() : mirror.rect(m_shadingBox);
}

std::vector<LabelAt> RunMarks::labels(const Mirror &mirror) const
{
    std::vector<LabelAt> labels;
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const LabelPlacement::Placed &placed = m_placed[i];
        if (placed.box.isEmpty())
            continue;
        QPolygonF leader;
        if (placed.leader) {
            const std::vector<QPointF> line =
                LabelPlacement::leaderLine(placed, m_points[i], m_radius);
            // The leader is built from the unmirrored box and point, then mirrored as a whole.
            leader = mirror.transform().map(QPolygonF(line.begin(), line.end()));
        }
        labels.push_back({m_depths[i], m_texts[i], mirror.rect(placed.box), m_font, leader});
    }
    return labels;
}

void RunMarks::drawPoints(const Canvas &canvas, const std::vector<int> &highlighted) const
{
    QPainter &painter = canvas.painter();
    const double u = canvas.unit();
    // Leaders are drawn first, so that the discs cover their ends.
    for (size_t i = 0; i < m_placed.size(); ++i) {
        if (!m_placed[i].leader || m_placed[i].box.isEmpty())
            continue;
        const std::vector<QPointF> line =
            LabelPlacement::leaderLine(m_placed[i], m_points[i], m_radius);
        painter.setPen(QPen(canvas.text(), u));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line.data(), int(line.size()));
    }
    const QColor selected = canvas.palette().color(QPalette::Highlight);
    for (size_t i = 0; i < m_points.size(); ++i) {
        // A highlighted depth gets a ring 3 units outside its disc in the palette's highlight
        // colour, drawn before the disc itself.
        if (std::find(highlighted.begin(), highlighted.end(), m_depths[i]) != highlighted.end()) {
            painter.setPen(QPen(selected, 2 * u));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(m_points[i], m_radius + 3 * u, m_radius + 3 * u);
        }
        painter.setPen(QPen(canvas.text(), u));
        painter.setBrush(PlotColours::method(canvas.palette()));
        painter.drawEllipse(m_points[i], m_radius, m_radius);
    }
}

void RunMarks::drawLabels(const Canvas &canvas) const
{
    QPainter &painter = canvas.painter();
    // The painter's font is restored afterwards, so the label font chosen in placeLabels does not
    // carry into later texts.
    const QFont font = painter.font();
    painter.setFont(m_font);
    for (size_t i = 0; i < m_placed.size(); ++i) {
        if (!m_placed[i].box.isEmpty())
            canvas.writeOnPatch(m_placed[i].box, m_texts[i]);
    }
    painter.setFont(font);
}

void RunMarks::drawShadingName(const Canvas &canvas) const
{
    if (m_shadingBox.isEmpty())
        return;
    canvas.painter().setPen(canvas.text());
    // Each wrapped line is centred in its own line-high row within the box chosen by nameShading.
    for (int i = 0; i < m_shadingLines.size(); ++i)
        canvas.write(QRectF(m_shadingBox.left(), m_shadingBox.top() + i * m_line,
                            m_shadingBox.width(), m_line),
                     Qt::AlignCenter, m_shadingLines[i]);
}
