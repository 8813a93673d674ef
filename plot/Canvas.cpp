/*
 * Draws every page through one saved painter state: the constructor keeps the painter's transform
 * as the outer one, composes the mirror onto it, sets up the painter and fills the background, and
 * the destructor restores the state. Callers give positions in unmirrored page coordinates. Lines
 * are drawn under the inner, mirrored transform and placed on device pixels by DevicePixels. Texts
 * switch to the outer transform with their box and alignment mirrored by hand, so glyphs never
 * come out reversed, and every text call sets the inner transform back before it returns.
 */
#include "Canvas.h"

#include "AxisNumbers.h"
#include "WholePixelText.h"

// Members are set in the order the header declares them, which puts m_mirror, m_metrics and
// m_outside before m_line and m_inside, the members that use them.
Canvas::Canvas(QPainter &painter, const QRectF &bounds, const PlotLook &look)
    : m_painter(painter), m_bounds(bounds), m_palette(look.palette), m_symbols(look.symbols),
      m_unit(look.unit), m_mirror(bounds, look.direction == Qt::RightToLeft),
      m_pixels(look.device, look.unit), m_metrics(look.font, look.device),
      m_line(m_metrics.lineSpacing()), m_text(look.palette.color(QPalette::Text)),
      m_base(look.palette.color(QPalette::Base)), m_outside(painter.transform()),
      m_inside(m_mirror.transform() * m_outside)
{
    m_painter.save();
    // Mirroring comes from the transform alone, so the painter lays text out left to right.
    m_painter.setLayoutDirection(Qt::LeftToRight);
    m_painter.setTransform(m_inside);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setFont(look.font);
    m_painter.fillRect(bounds, m_base);
}

Canvas::~Canvas()
{
    // Undoes everything the constructor set up, the transform and font included.
    m_painter.restore();
}

QPen Canvas::ink() const
{
    return QPen(m_text, m_pixels.pen());
}

QPen Canvas::grid() const
{
    QColor colour = m_text;
    colour.setAlphaF(0.25f);
    return QPen(colour, m_pixels.pen());
}

void Canvas::write(const QRectF &box, Qt::Alignment align, const QString &words) const
{
    // Draws under the outer transform so the text is not reversed, then returns to the inner
    // transform for the lines that follow.
    m_painter.setTransform(m_outside);
    drawOnWholePixels(m_painter, m_mirror.rect(box), m_mirror.align(align), words);
    m_painter.setTransform(m_inside);
}

void Canvas::writeTitle(const QStringList &title, QPointF at) const
{
    // Lines stack one line spacing apart, each as wide as the page less the indent of `at` on both
    // sides: bounds 0 to 600 with at.x 40 give 520.
    for (int i = 0; i < title.size(); ++i)
        write(QRectF(at + QPointF(0, i * m_line),
                     QSizeF(m_bounds.width() - 2 * (at.x() - m_bounds.left()), m_line)),
              Qt::AlignLeft | Qt::AlignVCenter, title[i]);
}

void Canvas::shadeBelow(const QRectF &frame, double y) const
{
    QColor shade = m_text;
    shade.setAlphaF(0.12f);
    // The shade runs from y, as m_pixels.edge places it, down to the frame's bottom right.
    m_painter.fillRect(QRectF(QPointF(frame.left(), m_pixels.edge(y)), frame.bottomRight()), shade);
}

void Canvas::tickAbove(const QRectF &frame, double x, double length) const
{
    // The tick is placed where m_pixels.line puts x, as the frame's sides are.
    const double at = m_pixels.line(x);
    m_painter.drawLine(QPointF(at, frame.top() - length), QPointF(at, frame.top()));
}

void Canvas::tickBeside(const QRectF &frame, double y, double length) const
{
    const double at = m_pixels.line(y);
    m_painter.drawLine(QPointF(frame.left() - length, at), QPointF(frame.left(), at));
}

void Canvas::numberAbove(double value, double x, double bottom) const
{
    // Centred on x: the box only needs to be wide enough.
    const double reach = m_bounds.width();
    write(QRectF(x - reach, bottom - m_line, 2 * reach, m_line), Qt::AlignCenter,
          AxisNumbers::text(value, m_symbols));
}

void Canvas::numberBeside(double value, double y, double right) const
{
    // The box runs from the page's left edge to `right`, one line high and centred on y.
    write(QRectF(m_bounds.left(), y - m_line / 2, right - m_bounds.left(), m_line),
          Qt::AlignRight | Qt::AlignVCenter, AxisNumbers::text(value, m_symbols));
}

void Canvas::nameAbove(const QRectF &frame, double top, const QString &name) const
{
    write(QRectF(frame.left(), top, frame.width(), m_line), Qt::AlignHCenter | Qt::AlignVCenter,
          name);
}

void Canvas::nameUpwards(const QRectF &column, const QString &name) const
{
    // Mirrors the column, then turns a quarter turn counterclockwise about its left edge at mid
    // height. The box, length wide and centred on 0, then runs up the column, and AlignAbsolute
    // keeps it centred whatever the layout direction.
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

void Canvas::drawFrame(const QRectF &frame) const
{
    m_painter.setPen(ink());
    m_painter.setBrush(Qt::NoBrush);
    // Each side goes through m_pixels.line, so the frame meets the ticks drawn with the same
    // positions.
    m_painter.drawRect(
        QRectF(QPointF(m_pixels.line(frame.left()), m_pixels.line(frame.top())),
               QPointF(m_pixels.line(frame.right()), m_pixels.line(frame.bottom()))));
}

void Canvas::writeOnPatch(const QRectF &box, const QString &words) const
{
    QColor patch = m_base;
    // A patch of the background at 80% opacity hides the lines under the label, and the pen is set
    // to the text colour before write draws.
    patch.setAlphaF(0.8f);
    m_painter.fillRect(box, patch);
    m_painter.setPen(m_text);
    write(box, Qt::AlignCenter, words);
}
