#include "PlotFrame.h"

#include "Canvas.h"
#include "TextLines.h"

#include <QFontMetricsF>
#include <algorithm>

PlotFrame PlotFrame::begun(const QRectF &bounds, const PlotLook &look, const QString &title)
{
    const QFontMetricsF metrics(look.font, look.device);
    PlotFrame frame;
    const double u = frame.unit = look.unit;
    frame.line = metrics.lineSpacing();
    frame.margin = 8 * u;
    frame.gap = 3 * u;
    frame.radius = 4 * u;
    frame.tickLength = 4 * u;
    frame.inner = std::max(bounds.width() - 2 * frame.margin, 1.0);
    frame.title = wrapped(title, metrics, frame.inner);
    frame.titleAt = bounds.topLeft() + QPointF(frame.margin, frame.margin);
    frame.acrossNameTop = frame.titleAt.y() + frame.title.size() * frame.line;
    return frame;
}

void drawFrameAndAxes(const Canvas &canvas, const PlotFrame &frame, const PlotAxes &axes,
                      std::optional<double> shadedFrom)
{
    QPainter &painter = canvas.painter();
    const QRectF &plot = frame.rect;
    const DevicePixels &pixels = canvas.pixels();
    painter.setPen(canvas.text());
    canvas.writeTitle(frame.title, frame.titleAt);
    if (shadedFrom)
        canvas.shadeBelow(plot, *shadedFrom);

    if (axes.grid) {
        painter.setPen(canvas.grid());
        for (const double value : axes.across) {
            const double x = pixels.line(axes.x(value));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (const double value : axes.down) {
            const double y = pixels.line(axes.y(value));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    painter.setPen(canvas.ink());
    for (const double value : axes.across)
        canvas.tickAbove(plot, axes.x(value), frame.tickLength);
    for (const double value : axes.down)
        canvas.tickBeside(plot, axes.y(value), frame.tickLength);
    painter.setPen(canvas.text());
    for (const double value : axes.across)
        canvas.numberAbove(value, axes.x(value), frame.acrossNumbersBottom);
    for (const double value : axes.downNumbers)
        canvas.numberBeside(value, axes.y(value), frame.downNumbersRight);
    canvas.nameAbove(plot, frame.acrossNameTop, axes.acrossName);
    canvas.nameUpwards(QRectF(frame.downNameLeft, plot.top(), frame.line, plot.height()),
                       axes.downName);
}
