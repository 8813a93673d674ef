#include "BulbDrawing.h"

#include "NumberPatterns.h"
#include "PlotPainting.h"
#include "ProfileLabels.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace BulbDrawing {

namespace {

using PlotPainting::Mirror;
using PlotPainting::Pixels;
using PlotPainting::widestNumber;

// The section reaches 1.5·B either side and at least 3·B down.
constexpr double HalfWidthInB = 1.5;
constexpr double DepthInB = 3;
// The isobars' grid: its points lie on the isobars, and the chords between
// them stray less than a quarter pixel from the true lines on a frame 1000
// pixels high (a tenth with 60 x 80), at a sixth of the default grid's cost.
constexpr PressureBulb::Grid SectionGrid{40, 60};
// The isobar drawn stronger: where qz falls to a tenth of q, the depth of
// influence.
constexpr double InfluenceValue = 0.1;
// Where isobar labels are sought first: along this angle from straight down.
constexpr double Slant = 0.8;

QString title(const ProfileRun &run, const NumberSymbols &symbols)
{
    // No-break spaces keep each value beside its name when the title wraps.
    return QStringLiteral("Pressure bulb below the footing: q\u00A0=\u00A0%1\u00A0kPa, "
                          "B\u00A0=\u00A0%2\u00A0m")
        .arg(ProfileDrawing::axisNumber(run.q, symbols),
             ProfileDrawing::axisNumber(run.B, symbols));
}

// An isobar's value with one decimal, as the region writes it: "0,5", "٠٫٥".
QString tenthText(double value, const NumberSymbols &symbols)
{
    const long tenths = std::lround(value * 10);
    const QChar zero = symbols.zeroDigit.isEmpty() ? QChar(u'0') : symbols.zeroDigit.front();
    const QString whole = ProfileDrawing::axisNumber(double(tenths / 10), symbols);
    return whole + symbols.decimalPoint + QChar(char16_t(zero.unicode() + tenths % 10));
}

// Words in lines no wider than `width`; a word wider alone is shortened.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    QStringList lines;
    QString current;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = current.isEmpty() ? word : current + u' ' + word;
        if (current.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            current = longer;
            continue;
        }
        lines << current;
        current = word;
    }
    lines << current;
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

// Whole steps of `step` within [low, high].
std::vector<double> multiples(double low, double high, double step)
{
    std::vector<double> values;
    if (!(step > 0))
        return values;
    for (double k = std::ceil(low / step - 1e-9); k * step <= high + step * 1e-9; ++k)
        values.push_back(k == 0 ? 0 : k * step);
    return values;
}

struct Layout
{
    double unit = 1;
    double line = 0;
    double gap = 0;
    double radius = 0;
    double tickLength = 0;
    QStringList title;
    QPointF titleAt;
    double xNameTop = 0;
    double xNumbersBottom = 0;
    double zNumbersRight = 0;
    double zNameLeft = 0;
    Frame frame;
    std::vector<double> xTicks;
    std::vector<double> zTicks;
    std::vector<double> zNumbers; // the ticks numbered, with the bottom
    double footing = 0;           // the bar's height above the base
    double arrows = 0;            // the load arrows' length above the bar
};

Layout layoutOf(const QRectF &bounds, const ProfileRun &run, const Section &section,
                const ProfileLook &look)
{
    const QFontMetricsF metrics(look.font, look.device);
    Layout layout;
    const double u = layout.unit = look.unit;
    const double line = layout.line = metrics.lineSpacing();
    const double margin = 8 * u;
    const double gap = layout.gap = 3 * u;
    layout.radius = discRadius(look);
    layout.tickLength = 4 * u;
    layout.footing = 6 * u;
    layout.arrows = 14 * u;
    const double inner = std::max(bounds.width() - 2 * margin, 1.0);

    layout.title = wrapped(title(run, look.symbols), metrics, inner);
    layout.titleAt = bounds.topLeft() + QPointF(margin, margin);
    layout.xNameTop = layout.titleAt.y() + layout.title.size() * line;
    // Below the x numbers, the load arrows and the footing stand on the base.
    const double aboveBase = layout.footing + u + layout.arrows + gap;
    const double top = layout.xNameTop + 2 * line + aboveBase;
    const double bottom = bounds.bottom() - margin - std::max(line / 2, layout.radius + u);

    // The depth numbers' width decides the room across, the room the scale,
    // the scale how many numbers: twice round is enough.
    const double em = metrics.horizontalAdvance(QStringLiteral("0"));
    const double span = 2 * section.halfWidth;
    double depthWidth = 2 * em;
    double step = 1;
    double left = 0, right = 0, pixelsPerMetre = 1;
    for (int round = 0; round < 2; ++round) {
        const double besideZ = line + gap + depthWidth + gap + layout.tickLength;
        left = bounds.left() + margin + besideZ;
        const double xWidest =
            widestNumber({-section.halfWidth, section.halfWidth}, metrics, look.symbols);
        right = bounds.right() - margin - std::max(xWidest / 2, layout.radius);
        pixelsPerMetre = std::max(
            std::min((right - left) / span, (bottom - top) / std::max(section.depth, 1e-9)), 1e-6);
        // One step both ways, the coarser of what the numbers across and
        // down each leave room for.
        const int acrossFit = ProfilePlot::ticksThatFit(span * pixelsPerMetre, xWidest, 3 * em);
        const int downFit =
            ProfilePlot::ticksThatFit(section.depth * pixelsPerMetre, line, 1.5 * line);
        step = std::max(ProfilePlot::tickStep({-section.halfWidth, section.halfWidth}, acrossFit),
                        ProfilePlot::tickStep({0, section.depth}, downFit));
        layout.zTicks = multiples(0, section.depth, step);
        layout.zNumbers.clear();
        for (const double z : layout.zTicks) {
            if ((section.depth - z) * pixelsPerMetre >= line + gap || z >= section.depth)
                layout.zNumbers.push_back(z);
        }
        if (layout.zNumbers.empty() || layout.zNumbers.back() < section.depth)
            layout.zNumbers.push_back(section.depth);
        depthWidth = widestNumber(layout.zNumbers, metrics, look.symbols);
    }
    layout.xTicks = multiples(-section.halfWidth, section.halfWidth, step);

    // The frame at one scale, centred in the room; the depth numbers and
    // their name stay beside it.
    const Pixels pixels(look.device, u);
    const QSizeF size(span * pixelsPerMetre, section.depth * pixelsPerMetre);
    const QPointF corner((left + right - size.width()) / 2, (top + bottom - size.height()) / 2);
    layout.frame.rect = QRectF(
        QPointF(pixels.edge(corner.x()), pixels.edge(corner.y())),
        QPointF(pixels.edge(corner.x() + size.width()), pixels.edge(corner.y() + size.height())));
    layout.frame.pixelsPerMetre = pixelsPerMetre;
    layout.zNumbersRight = layout.frame.rect.left() - layout.tickLength - gap;
    layout.zNameLeft = layout.zNumbersRight - depthWidth - gap - line;
    layout.xNumbersBottom = layout.frame.rect.top() - aboveBase;
    // The x numbers' name just above them, where the frame is centred lower.
    layout.xNameTop = layout.xNumbersBottom - 2 * line;
    return layout;
}

struct Marks
{
    std::vector<int> depths; // indexes in run.depths of the drawn points
    std::vector<QPointF> points;
    std::vector<QString> labels;
    std::vector<ProfileLabels::Placed> placed;
    QRectF shadingLabel;
    QString shadingText;
    std::vector<IsobarLabel> isobars; // unmirrored
};

// Everything inside the frame that carries text, placed apart: the
// shading's name, the run's labels, then each isobar's value.
Marks marksOf(const Layout &layout, const ProfileRun &run, const Section &section,
              const ProfileLook &look)
{
    const QFontMetricsF metrics(look.font, look.device);
    const QRectF &frame = layout.frame.rect;
    const double u = layout.unit;
    const double gap = 2 * u;
    Marks marks;
    std::vector<QRectF> keepClear;

    for (size_t i = 0; i < run.depths.size(); ++i) {
        const ProfileDepth &depth = run.depths[i];
        if (depth.place != ProfileDepth::Place::Drawn)
            continue;
        marks.depths.push_back(int(i));
        marks.points.push_back(layout.frame.pixel(0, depth.z));
        marks.labels.push_back(formatNumber(depth.row.qz, NumberPattern::Fixed2, look.symbols));
    }
    const auto clearOfPoints = [&](const QRectF &box) {
        const double reach = layout.radius + gap;
        for (const QPointF &point : marks.points) {
            if (QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).intersects(box))
                return false;
        }
        return true;
    };

    // Below 2·B the method is not to be used: named at the foot of the range.
    const double unusable = ProfilePlot::UsableTo * section.B;
    if (unusable < section.depth) {
        marks.shadingText = QStringLiteral("below 2·B: not for use");
        const QSizeF size(metrics.horizontalAdvance(marks.shadingText) + 2 * u, layout.line);
        const QRectF box(
            QPointF(frame.right() - 4 * u - size.width(), frame.bottom() - 3 * u - size.height()),
            size);
        if (box.top() > layout.frame.pixel(0, unusable).y() && box.left() > frame.left() &&
            clearOfPoints(box)) {
            marks.shadingLabel = box;
            keepClear.push_back(box);
        }
    }

    std::vector<QSizeF> sizes;
    for (const QString &label : marks.labels)
        sizes.emplace_back(metrics.horizontalAdvance(label) + 2 * u, layout.line);
    marks.placed = ProfileLabels::place(marks.points, sizes, frame, layout.radius, gap, keepClear,
                                        ProfileLabels::Tangles::Refuse);
    if (std::any_of(marks.placed.begin(), marks.placed.end(),
                    [](const auto &p) { return p.box.isEmpty(); }))
        marks.placed = ProfileLabels::place(marks.points, sizes, frame, layout.radius, gap,
                                            keepClear, ProfileLabels::Tangles::Allow);
    // The depths' labels and their leaders stay readable: no isobar's value
    // stands on them.
    std::vector<QLineF> leaders;
    for (size_t i = 0; i < marks.placed.size(); ++i) {
        const ProfileLabels::Placed &placed = marks.placed[i];
        if (placed.box.isEmpty())
            continue;
        keepClear.push_back(placed.box);
        if (!placed.leader)
            continue;
        const std::vector<QPointF> line =
            ProfileLabels::leaderLine(placed, marks.points[i], layout.radius);
        for (size_t k = 1; k < line.size(); ++k)
            leaders.emplace_back(line[k - 1], line[k]);
    }
    const auto onALeader = [&](const QRectF &box) {
        const QRectF around = box.adjusted(-gap, -gap, gap, gap);
        return std::any_of(leaders.begin(), leaders.end(), [&](const QLineF &line) {
            return ProfileLabels::enters(line.p1(), line.p2(), around);
        });
    };

    // Each isobar's value on its line: the first point, right half first,
    // whose box is free and in the frame.
    const QRectF room = frame.adjusted(gap, gap, -gap, -gap);
    const auto free = [&](const QRectF &box) {
        if (!room.contains(box) || !clearOfPoints(box) || onALeader(box))
            return false;
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const QRectF &other) {
            return other.adjusted(-gap, -gap, gap, gap).intersects(box);
        });
    };
    for (const PressureBulb::Isobar &isobar : section.isobars.isobars) {
        IsobarLabel label;
        label.value = isobar.value;
        label.text = tenthText(isobar.value, look.symbols);
        const QSizeF size(metrics.horizontalAdvance(label.text) + 4 * u, layout.line);
        // Along a slant from the centre of the base the isobars stand apart,
        // where at their widest, by the footing's edge, they crowd.
        std::vector<std::pair<double, QPointF>> candidates;
        for (const auto &points : isobar.lines) {
            for (const QPointF &p : points) {
                const double slant = std::abs(std::atan2(std::abs(p.x()), p.y()) - Slant);
                candidates.emplace_back(p.x() >= 0 ? slant : slant + 10, p);
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        // On its line where there is room; on a small page, where the lines
        // crowd, beside it on the side away from the centre line.
        for (const bool beside : {false, true}) {
            for (const auto &[slant, at] : candidates) {
                const QPointF centre = layout.frame.pixel(at.x(), at.y());
                const double away = at.x() < 0 ? -1 : 1;
                const QPointF shift =
                    beside ? QPointF(away * (size.width() / 2 + layout.radius + gap), 0)
                           : QPointF();
                const QRectF box(centre + shift - QPointF(size.width() / 2, size.height() / 2),
                                 size);
                if (free(box)) {
                    label.box = box;
                    keepClear.push_back(box);
                    break;
                }
            }
            if (!label.box.isEmpty())
                break;
        }
        marks.isobars.push_back(label);
    }
    return marks;
}

// The points of `line` that keep it within `tolerance` of all of them: each
// point and each joint costs the stroker, and most lie on a gentle bend.
QPolygonF simplified(const QPolygonF &line, double tolerance)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(size_t(line.size()), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        const QPointF a = line[from], d = line[to] - a;
        const double length = std::hypot(d.x(), d.y());
        double farthest = 0;
        qsizetype at = -1;
        for (qsizetype i = from + 1; i < to; ++i) {
            const QPointF p = line[i] - a;
            const double off = length > 0 ? std::abs(d.x() * p.y() - d.y() * p.x()) / length
                                          : std::hypot(p.x(), p.y());
            if (off > farthest) {
                farthest = off;
                at = i;
            }
        }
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

// A load arrow pointing down at `tip`.
void arrow(QPainter &painter, QPointF tip, double length, double head)
{
    painter.drawLine(tip - QPointF(0, length), tip - QPointF(0, head / 2));
    const QPointF wing(head / 2, head);
    painter.drawPolygon(QPolygonF({tip, tip - wing, tip - QPointF(-wing.x(), wing.y())}));
}

} // namespace

Section extentOf(const ProfileRun &run)
{
    Section section;
    const double B = run.B > 0 && std::isfinite(run.B) ? run.B : 10;
    section.B = B;
    section.halfWidth = HalfWidthInB * B;
    double deepest = DepthInB * B;
    for (const ProfileDepth &depth : run.depths) {
        if (depth.place == ProfileDepth::Place::Drawn && std::isfinite(depth.z))
            deepest = std::max(deepest, depth.z);
    }
    section.depth = std::min(deepest, ProfilePlot::DeepestShown * B);
    return section;
}

std::shared_ptr<const Section> sectionOf(const ProfileRun &run)
{
    auto section = std::make_shared<Section>(extentOf(run));
    const double B = section->B;
    section->isobars = PressureBulb::isobars(B, 2 * section->halfWidth, section->depth,
                                             PressureBulb::tenths(), SectionGrid);
    return section;
}

QPointF Frame::pixel(double x, double z) const
{
    return {rect.center().x() + x * pixelsPerMetre, rect.top() + z * pixelsPerMetre};
}

Frame frameIn(const QRectF &bounds, const Section &section, const ProfileLook &look)
{
    // The frame does not depend on the run beyond its section.
    return layoutOf(bounds, ProfileRun{}, section, look).frame;
}

std::vector<IsobarLabel> isobarLabelsIn(const QRectF &bounds, const ProfileRun &run,
                                        const Section &section, const ProfileLook &look)
{
    const Layout layout = layoutOf(bounds, run, section, look);
    std::vector<IsobarLabel> labels = marksOf(layout, run, section, look).isobars;
    const Mirror mirror(bounds, look.direction == Qt::RightToLeft);
    for (IsobarLabel &label : labels)
        label.box = label.box.isEmpty() ? label.box : mirror.rect(label.box);
    return labels;
}

std::vector<ProfileDrawing::PointAt> pointsIn(const QRectF &bounds, const ProfileRun &run,
                                              const Section &section, const ProfileLook &look)
{
    const Layout layout = layoutOf(bounds, run, section, look);
    const Mirror mirror(bounds, look.direction == Qt::RightToLeft);
    std::vector<ProfileDrawing::PointAt> points;
    for (size_t i = 0; i < run.depths.size(); ++i) {
        if (run.depths[i].place == ProfileDepth::Place::Drawn)
            points.push_back(
                {int(i), mirror.transform().map(layout.frame.pixel(0, run.depths[i].z))});
    }
    return points;
}

std::vector<ProfileDrawing::LabelAt> labelsIn(const QRectF &bounds, const ProfileRun &run,
                                              const Section &section, const ProfileLook &look)
{
    const Layout layout = layoutOf(bounds, run, section, look);
    const Marks marks = marksOf(layout, run, section, look);
    const Mirror mirror(bounds, look.direction == Qt::RightToLeft);
    std::vector<ProfileDrawing::LabelAt> labels;
    for (size_t i = 0; i < marks.placed.size(); ++i) {
        if (!marks.placed[i].box.isEmpty())
            labels.push_back({marks.depths[i],
                              marks.labels[i],
                              mirror.rect(marks.placed[i].box),
                              look.font,
                              {}});
    }
    return labels;
}

double discRadius(const ProfileLook &look)
{
    return 4 * look.unit;
}

QString description(const Section &section, const NumberSymbols &symbols)
{
    const auto metres = [&](double m) { return formatNumber(m, NumberPattern::Fixed2, symbols); };
    QStringList isobars;
    for (const PressureBulb::Isobar &isobar : section.isobars.isobars) {
        QString said = QStringLiteral("qz/q = %1: ").arg(tenthText(isobar.value, symbols));
        if (isobar.centreDepth)
            said += QStringLiteral("%1 m below the centre").arg(metres(*isobar.centreDepth));
        else
            said += QStringLiteral("%1 m below the centre, below the section")
                        .arg(metres(PressureBulb::centreDepth(isobar.value, section.B)));
        // The points lie on the isobar, close enough where it is widest to
        // give its width to the hundredth.
        said += QStringLiteral(", %1 m wide each side").arg(metres(isobar.halfWidth));
        isobars << said;
    }
    return QStringLiteral("The isobars of the exact elastic qz/q in the section through the "
                          "centre of the footing, the %1 one as the depth of influence: ")
               .arg(tenthText(InfluenceValue, symbols)) +
           isobars.join(QStringLiteral("; ")) + u'.';
}

void draw(QPainter &painter, const QRectF &bounds, const ProfileRun &run, const Section &section,
          const ProfileLook &look, const std::vector<int> &highlighted)
{
    const Layout layout = layoutOf(bounds, run, section, look);
    const Marks marks = marksOf(layout, run, section, look);
    const Frame &frame = layout.frame;
    const QRectF &rect = frame.rect;
    const QColor isobarColour = ProfileDrawing::elasticColour(look.palette);
    const double u = layout.unit;
    // Straight lines on whole pixels, crisp without smoothing; the isobars,
    // the arrows and the points are smoothed.
    const PlotPainting::Page page(painter, bounds, look);
    const QColor text = page.text();
    const Pixels &pixels = page.pixels();

    painter.setPen(text);
    page.writeTitle(layout.title, layout.titleAt);

    // Below 2·B, shaded as on the profile.
    const double unusable = ProfilePlot::UsableTo * section.B;
    if (unusable < section.depth)
        page.shadeBelow(rect, frame.pixel(0, unusable).y());

    // Ticks and numbers: x across the top, above the footing; z down the side.
    const QPen ink = page.ink();
    painter.setPen(ink);
    for (const double x : layout.xTicks)
        page.tickAbove(rect, frame.pixel(x, 0).x(), layout.tickLength);
    for (const double z : layout.zTicks)
        page.tickBeside(rect, frame.pixel(0, z).y(), layout.tickLength);
    painter.setPen(text);
    for (const double x : layout.xTicks)
        page.numberAbove(x, frame.pixel(x, 0).x(), layout.xNumbersBottom);
    for (const double z : layout.zNumbers)
        page.numberBeside(z, frame.pixel(0, z).y(), layout.zNumbersRight);
    page.nameAbove(rect, layout.xNameTop, QStringLiteral("x (m)"));
    // The depth axis's name, read upwards, beside its numbers.
    page.nameUpwards(QRectF(layout.zNameLeft, rect.top(), layout.line, rect.height()),
                     QStringLiteral("z (m) below the base"));

    // The centre line, faint.
    painter.setPen(page.grid());
    const double centre = pixels.line(frame.pixel(0, 0).x());
    painter.drawLine(QPointF(centre, rect.top()), QPointF(centre, rect.bottom()));
    // The isobars, smoothed; they end on the frame. One pixel wide, which
    // Qt strokes directly, where a wider pen is filled as a shape at many
    // times the cost; only the depth of influence is wider.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PressureBulb::Isobar &isobar : section.isobars.isobars) {
        const bool influence = std::abs(isobar.value - InfluenceValue) < 1e-9;
        painter.setPen(QPen(isobarColour, influence ? 2 * u : pixels.pen(), Qt::SolidLine,
                            Qt::FlatCap, Qt::BevelJoin));
        for (const auto &points : isobar.lines) {
            QPolygonF polyline;
            polyline.reserve(qsizetype(points.size()));
            for (const QPointF &p : points)
                polyline << frame.pixel(p.x(), p.y());
            painter.drawPolyline(simplified(polyline, 0.25 * pixels.pixel()));
        }
    }
    painter.restore();
    // The frame over the isobars' ends.
    page.drawFrame(rect);

    // The footing on the base, its load coming down on it.
    painter.setRenderHint(QPainter::Antialiasing);
    const double half = section.B / 2;
    const QRectF footing(
        QPointF(pixels.edge(frame.pixel(-half, 0).x()), rect.top() - layout.footing),
        QPointF(pixels.edge(frame.pixel(half, 0).x()), rect.top()));
    QColor concrete = text;
    concrete.setAlphaF(0.45f);
    painter.fillRect(footing, concrete);
    painter.setPen(QPen(text, u));
    painter.setBrush(text);
    constexpr int Arrows = 5;
    for (int i = 0; i < Arrows; ++i) {
        const double x = footing.left() + footing.width() * (i + 0.5) / Arrows;
        arrow(painter, QPointF(x, footing.top() - u), layout.arrows, 5 * u);
    }
    painter.setBrush(Qt::NoBrush);

    // The run's depths on the centre line, with their qz.
    page.drawLeaders(marks.points, marks.placed, layout.radius);
    page.drawDiscs(marks.points, marks.depths, highlighted, layout.radius);

    // Labels on patches of the background, so that no line crosses them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < marks.points.size(); ++i) {
        if (!marks.placed[i].box.isEmpty())
            page.writeOnPatch(marks.placed[i].box, marks.labels[i]);
    }
    for (const IsobarLabel &label : marks.isobars) {
        if (!label.box.isEmpty())
            page.writeOnPatch(label.box, label.text);
    }
    if (!marks.shadingLabel.isEmpty()) {
        painter.setPen(text);
        page.write(marks.shadingLabel, Qt::AlignCenter, marks.shadingText);
    }
}

} // namespace BulbDrawing
