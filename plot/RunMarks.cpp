#include "RunMarks.h"

#include "Canvas.h"
#include "NumberPatterns.h"
#include "PlotFrame.h"
#include "PlotGeometry.h"
#include "TextLines.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// How many times crowded labels may be set a tenth smaller.
constexpr int LabelShrinks = 4;

} // namespace

RunMarks::RunMarks(const FinishedRun &run, const PlotLook &look, const PlotFrame &frame,
                   const std::function<QPointF(const RunDepth &)> &at)
    : m_unit(frame.unit), m_line(frame.line), m_radius(frame.radius), m_gap(2 * frame.unit),
      m_plot(frame.rect), m_font(look.font)
{
    for (size_t i = 0; i < run.depths.size(); ++i) {
        const RunDepth &depth = run.depths[i];
        if (depth.place != RunDepth::Place::Drawn)
            continue;
        m_depths.push_back(int(i));
        m_points.push_back(at(depth));
        m_texts.push_back(formatNumber(depth.row.qz, NumberPattern::Fixed2, look.symbols));
    }
}

bool RunMarks::isClear(const QRectF &box) const
{
    const double reach = m_radius + m_gap;
    for (const QPointF &point : m_points) {
        if (QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).intersects(box))
            return false;
    }
    for (const QRectF &other : m_keptClear) {
        if (other.adjusted(-m_gap, -m_gap, m_gap, m_gap).intersects(box))
            return false;
    }
    return m_plot.adjusted(m_gap, m_gap, -m_gap, -m_gap).contains(box);
}

bool RunMarks::isFree(const QRectF &box) const
{
    if (!isClear(box))
        return false;
    const QRectF around = box.adjusted(-m_gap, -m_gap, m_gap, m_gap);
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const LabelPlacement::Placed &placed = m_placed[i];
        if (placed.box.isEmpty())
            continue;
        if (placed.box.adjusted(-m_gap, -m_gap, m_gap, m_gap).intersects(box))
            return false;
        if (!placed.leader)
            continue;
        const std::vector<QPointF> line = LabelPlacement::leaderLine(placed, m_points[i], m_radius);
        for (size_t k = 1; k < line.size(); ++k) {
            if (PlotGeometry::enters(line[k - 1], line[k], around))
                return false;
        }
    }
    return true;
}

void RunMarks::keepClear(const QRectF &box)
{
    m_keptClear.push_back(box);
}

QRectF RunMarks::claimFirstFree(const std::vector<QRectF> &boxes)
{
    for (const QRectF &box : boxes) {
        if (isFree(box)) {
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
    for (const double width : {m_plot.width() - 2 * inset, m_plot.width() / 2 - m_radius - inset}) {
        double widest = 0;
        QStringList lines = wrapped(name, metrics, width, &widest);
        const QSizeF size(widest + 2 * m_unit, lines.size() * m_line);
        shapes.emplace_back(std::move(lines), size);
    }
    for (double bottom = m_plot.bottom() - 3 * m_unit; bottom > top; bottom -= m_line / 2) {
        for (const auto &[lines, size] : shapes) {
            for (const double left :
                 {m_plot.right() - inset - size.width(), m_plot.left() + inset}) {
                const QRectF box(QPointF(left, bottom - size.height()), size);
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

void RunMarks::placeLabels(const PlotLook &look)
{
    m_font = look.font;
    for (int smaller = 0;; ++smaller) {
        const QFontMetricsF metrics(m_font, look.device);
        std::vector<QSizeF> sizes;
        for (const QString &text : m_texts)
            sizes.emplace_back(metrics.horizontalAdvance(text) + 2 * m_unit, metrics.lineSpacing());
        // Smaller labels before leader lines that cross other labels.
        const auto tangles = smaller < LabelShrinks ? LabelPlacement::Tangles::Refuse
                                                    : LabelPlacement::Tangles::Allow;
        m_placed =
            LabelPlacement::place(m_points, sizes, m_plot, m_radius, m_gap, m_keptClear, tangles);
        const bool allPlaced = std::none_of(m_placed.begin(), m_placed.end(),
                                            [](const auto &p) { return p.box.isEmpty(); });
        if (allPlaced || smaller == LabelShrinks)
            break;
        const double scale = std::pow(0.9, smaller + 1);
        if (look.font.pointSizeF() > 0)
            m_font.setPointSizeF(look.font.pointSizeF() * scale);
        else
            m_font.setPixelSize(std::max(1, int(look.font.pixelSize() * scale)));
    }
}

std::vector<PointAt> RunMarks::points(const Mirror &mirror) const
{
    std::vector<PointAt> points;
    for (size_t i = 0; i < m_points.size(); ++i)
        points.push_back({m_depths[i], mirror.transform().map(m_points[i])});
    return points;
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
    for (int i = 0; i < m_shadingLines.size(); ++i)
        canvas.write(QRectF(m_shadingBox.left(), m_shadingBox.top() + i * m_line,
                            m_shadingBox.width(), m_line),
                     Qt::AlignCenter, m_shadingLines[i]);
}
