/*
 * Holds the drawing helpers that profile pages share. A Page saves the painter when it is built,
 * sets the mirrored inner transform, font and background, and restores the painter when it goes,
 * so every call must happen while it lives. Shapes are drawn in inner, possibly mirrored,
 * coordinates. Text is drawn by switching back to the outer transform and placing its box
 * mirrored, so words never read backwards. The free functions take a look, size hints and a focus
 * ring from a widget.
 */
#include "PlotPainting.h"

#include "WholePixelText.h"

#include <QWidget>

namespace PlotPainting {

double widestNumber(const std::vector<double> &values, const QFontMetricsF &metrics,
                    const NumberSymbols &symbols)
{
    // With no values the result is 0. Each value is formatted exactly as the axis prints it, so
    // the width matches the text that is drawn.
    double widest = 0;
    for (const double value : values)
        widest =
            std::max(widest, metrics.horizontalAdvance(ProfileDrawing::axisNumber(value, symbols)));
    return widest;
}

// m_inside applies the mirror before whatever transform the painter already had. A page drawn into
// a translated or scaled painter therefore still mirrors within its own bounds.
Page::Page(QPainter &painter, const QRectF &bounds, const ProfileLook &look)
    : m_painter(painter), m_bounds(bounds), m_palette(look.palette), m_symbols(look.symbols),
      m_unit(look.unit), m_mirror(bounds, look.direction == Qt::RightToLeft),
      m_pixels(look.device, look.unit), m_metrics(look.font, look.device),
      m_line(m_metrics.lineSpacing()), m_text(look.palette.color(QPalette::Text)),
      m_base(look.palette.color(QPalette::Base)), m_outside(painter.transform()),
      m_inside(m_mirror.transform() * m_outside)
{
    m_painter.save();
    // Mirroring is done by the transform and by Mirror::align, so the painter itself stays left to
    // right.
    m_painter.setLayoutDirection(Qt::LeftToRight);
    m_painter.setTransform(m_inside);
    // Antialiasing is off so that lines placed by Pixels land on whole device pixels.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setFont(look.font);
    m_painter.fillRect(bounds, m_base);
}

Page::~Page()
{
    m_painter.restore();
}

QPen Page::ink() const
{
    return QPen(m_text, m_pixels.pen());
}

QPen Page::grid() const
{
    QColor colour = m_text;
    colour.setAlphaF(0.25f);
    return QPen(colour, m_pixels.pen());
}

void Page::write(const QRectF &box, Qt::Alignment align, const QString &words) const
{
    // Text goes through the outer transform at the mirrored box with swapped alignment. The inner
    // transform is then put back so that later shapes stay mirrored.
    m_painter.setTransform(m_outside);
    drawOnWholePixels(m_painter, m_mirror.rect(box), m_mirror.align(align), words);
    m_painter.setTransform(m_inside);
}

void Page::writeTitle(const QStringList &title, QPointF at) const
{
    // Each line is as wide as the page less the left margin of `at`, taken again on the right.
    // With bounds 0 to 500 and at.x 20, a line is 460 wide.
    for (int i = 0; i < title.size(); ++i)
        write(QRectF(at + QPointF(0, i * m_line),
                     QSizeF(m_bounds.width() - 2 * (at.x() - m_bounds.left()), m_line)),
              Qt::AlignLeft | Qt::AlignVCenter, title[i]);
}

void Page::shadeBelow(const QRectF &frame, double y) const
{
    QColor shade = m_text;
    shade.setAlphaF(0.12f);
    // The shade's top is snapped to a whole device pixel edge.
    m_painter.fillRect(QRectF(QPointF(frame.left(), m_pixels.edge(y)), frame.bottomRight()), shade);
}

void Page::tickAbove(const QRectF &frame, double x, double length) const
{
    // The tick is centred by Pixels::line, so a pen of odd pixel width covers whole pixels.
    const double at = m_pixels.line(x);
    m_painter.drawLine(QPointF(at, frame.top() - length), QPointF(at, frame.top()));
}

void Page::tickBeside(const QRectF &frame, double y, double length) const
{
    const double at = m_pixels.line(y);
    m_painter.drawLine(QPointF(frame.left() - length, at), QPointF(frame.left(), at));
}

void Page::numberAbove(double value, double x, double bottom) const
{
    // Centred on x: the box only needs to be wide enough.
    const double reach = m_bounds.width();
    write(QRectF(x - reach, bottom - m_line, 2 * reach, m_line), Qt::AlignCenter,
          ProfileDrawing::axisNumber(value, m_symbols));
}

void Page::numberBeside(double value, double y, double right) const
{
    write(QRectF(m_bounds.left(), y - m_line / 2, right - m_bounds.left(), m_line),
          Qt::AlignRight | Qt::AlignVCenter, ProfileDrawing::axisNumber(value, m_symbols));
}

void Page::nameAbove(const QRectF &frame, double top, const QString &name) const
{
    write(QRectF(frame.left(), top, frame.width(), m_line), Qt::AlignHCenter | Qt::AlignVCenter,
          name);
}

void Page::nameUpwards(const QRectF &column, const QString &name) const
{
    // The painter is moved in outer coordinates to the mirrored column's left edge and vertical
    // centre. After rotating by -90°, x runs up the column and y runs into it. The text box is
    // therefore the column's height long and its width deep, centred on that point.
    const QRectF mirrored = m_mirror.rect(column);
    const double length = column.height();
    m_painter.setTransform(m_outside);
    m_painter.translate(mirrored.left(), mirrored.center().y());
    m_painter.rotate(-90);
    m_painter.drawText(QRectF(-length / 2, 0, length, column.width()),
                       Qt::AlignCenter | Qt::AlignAbsolute,
                       m_metrics.elidedText(name, Qt::ElideRight, length));
    m_painter.setTransform(m_inside);
}

void Page::drawFrame(const QRectF &frame) const
{
    m_painter.setPen(ink());
    m_painter.setBrush(Qt::NoBrush);
    // Each edge is snapped by Pixels::line so the one-pixel ink pen covers whole pixels.
    m_painter.drawRect(
        QRectF(QPointF(m_pixels.line(frame.left()), m_pixels.line(frame.top())),
               QPointF(m_pixels.line(frame.right()), m_pixels.line(frame.bottom()))));
}

void Page::drawLeaders(const std::vector<QPointF> &points,
                       const std::vector<ProfileLabels::Placed> &placed, double radius) const
{
    // points and placed are matched by index, so placed needs at least as many entries as points.
    // Labels without a leader, or with an empty box, get no line.
    for (size_t i = 0; i < points.size(); ++i) {
        if (!placed[i].leader || placed[i].box.isEmpty())
            continue;
        const std::vector<QPointF> line = ProfileLabels::leaderLine(placed[i], points[i], radius);
        m_painter.setPen(QPen(m_text, m_unit));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(line.data(), int(line.size()));
    }
}

void Page::drawDiscs(const std::vector<QPointF> &points, const std::vector<int> &depths,
                     const std::vector<int> &highlighted, double radius) const
{
    const QColor selected = m_palette.color(QPalette::Highlight);
    for (size_t i = 0; i < points.size(); ++i) {
        // Points and depths are matched by index. A disc is ringed when its depth index appears in
        // highlighted, and the ring is drawn first, 3 units beyond the disc's radius.
        if (std::find(highlighted.begin(), highlighted.end(), depths[i]) != highlighted.end()) {
            m_painter.setPen(QPen(selected, 2 * m_unit));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawEllipse(points[i], radius + 3 * m_unit, radius + 3 * m_unit);
        }
        m_painter.setPen(QPen(m_text, m_unit));
        m_painter.setBrush(ProfileDrawing::methodColour(m_palette));
        m_painter.drawEllipse(points[i], radius, radius);
    }
}

void Page::writeOnPatch(const QRectF &box, const QString &words) const
{
    QColor patch = m_base;
    // The patch is the background at 80% opacity. It hides lines underneath while still leaving a
    // trace of them.
    patch.setAlphaF(0.8f);
    m_painter.fillRect(box, patch);
    m_painter.setPen(m_text);
    write(box, Qt::AlignCenter, words);
}

ProfileLook lookOf(const QWidget &view)
{
    // The unit is the logical dpi over 96, so a 144-dpi font setting gives 1.5.
    return {view.palette(),
            view.font(),
            NumberSymbols::of(view.locale()),
            view.logicalDpiY() / 96.0,
            &view,
            view.layoutDirection()};
}

QSize minimumSizeOf(const QWidget &view)
{
    const QFontMetrics metrics(view.font());
    // Thirty-six digit widths across by sixteen lines down.
    return QSize(metrics.horizontalAdvance(QLatin1Char('0')) * 36, metrics.lineSpacing() * 16);
}

QSize preferredSizeOf(const QWidget &view)
{
    const double unit = view.logicalDpiY() / 96.0;
    // 520 by 440 at 96 dpi, scaled by the unit: 780 by 660 at 144 dpi.
    return QSize(int(520 * unit), int(440 * unit));
}

void drawFocus(QPainter &painter, const QWidget &view)
{
    if (!view.hasFocus())
        return;
    // A 2-pixel pen drawn on a rectangle inset by 1 keeps the whole ring inside the widget.
    painter.setPen(QPen(view.palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(view.rect()).adjusted(1, 1, -1, -1));
}

} // namespace PlotPainting
