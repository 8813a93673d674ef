/*
 * Sets up a page's measures and title, then draws the parts every page shares: the title, optional
 * shading, the grid, the ticks, the numbers and the axis names. begun fills in only the measures,
 * the wrapped title and where the title and the across axis's name start. The page must set rect
 * and the band positions before drawFrameAndAxes reads them. Ticks arrive already at pixels, which
 * placedAlong computes from the page's own value-to-pixel mapping.
 */
#include "PlotFrame.h"

#include "AxisNumbers.h"
#include "Canvas.h"
#include "TextLines.h"

#include <QFontMetricsF>
#include <algorithm>

PlotFrame PlotFrame::begun(const QRectF &bounds, const PlotLook &look, const QString &shows,
                           const FinishedRun &run)
{
    const QString title = titleOf(shows, run, look.symbols);
    const QFontMetricsF metrics(look.font, look.device);
    PlotFrame frame;
    // Every measure scales with the look's unit, one 96-dpi pixel on the device: at unit 2 the
    // margin is 16 and the disc radius 8.
    const double u = frame.unit = look.unit;
    frame.line = metrics.lineSpacing();
    frame.margin = 8 * u;
    frame.gap = 3 * u;
    frame.radius = 4 * u;
    frame.tickLength = 4 * u;
    // At least one pixel, so the title still wraps to a positive width on a page narrower than its
    // margins.
    frame.inner = std::max(bounds.width() - 2 * frame.margin, 1.0);
    frame.title = wrapped(title, metrics, frame.inner);
    frame.titleAt = bounds.topLeft() + QPointF(frame.margin, frame.margin);
    // The across axis's name starts just below the title's last wrapped line: a two-line title
    // with a line spacing of 15 puts it 30 below titleAt.
    frame.acrossNameTop = frame.titleAt.y() + frame.title.size() * frame.line;
    return frame;
}

QString PlotFrame::titleOf(const QString &shows, const FinishedRun &run,
                           const NumberSymbols &symbols)
{
    // No-break spaces keep each value beside its name when the title wraps.
    return QStringLiteral("%1: q\u00A0=\u00A0%2\u00A0kPa, B\u00A0=\u00A0%3\u00A0m")
        .arg(shows, AxisNumbers::text(run.q, symbols), AxisNumbers::text(run.B, symbols));
}

void drawFrameAndAxes(const Canvas &canvas, const PlotFrame &frame, const PlotAxes &axes,
                      std::optional<double> shadedFrom)
{
    QPainter &painter = canvas.painter();
    const QRectF &plot = frame.rect;
    const DevicePixels &pixels = canvas.pixels();
    painter.setPen(canvas.text());
    canvas.writeTitle(frame.title, frame.titleAt);
    // The shading is drawn before the grid and ticks, so those stay visible over it.
    if (shadedFrom)
        canvas.shadeBelow(plot, *shadedFrom);

    // The grid goes down before the ticks, so ticks and numbers are drawn over the grid lines.
    if (axes.grid) {
        painter.setPen(canvas.grid());
        for (const AxisTick &tick : axes.across) {
            const double x = pixels.line(tick.at);
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (const AxisTick &tick : axes.down) {
            const double y = pixels.line(tick.at);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    // Ticks in ink for both axes. The down axis's numbers come from downNumbers, which may hold
    // other values than the ticks in down.
    painter.setPen(canvas.ink());
    for (const AxisTick &tick : axes.across)
        canvas.tickAbove(plot, tick.at, frame.tickLength);
    for (const AxisTick &tick : axes.down)
        canvas.tickBeside(plot, tick.at, frame.tickLength);
    painter.setPen(canvas.text());
    for (const AxisTick &tick : axes.across)
        canvas.numberAbove(tick.value, tick.at, frame.acrossNumbersBottom);
    for (const AxisTick &tick : axes.downNumbers)
        canvas.numberBeside(tick.value, tick.at, frame.downNumbersRight);
    canvas.nameAbove(plot, frame.acrossNameTop, axes.acrossName);
    // The down axis's name is read upwards in a band one line wide at downNameLeft, as tall as the
    // plot.
    canvas.nameUpwards(QRectF(frame.downNameLeft, plot.top(), frame.line, plot.height()),
                       axes.downName);
}

std::vector<AxisTick> placedAlong(const std::vector<double> &values,
                                  const std::function<double(double)> &at)
{
    // One tick per value, in the order given; `at` is called once for each value.
    std::vector<AxisTick> ticks;
    for (const double value : values)
        ticks.push_back({value, at(value)});
    return ticks;
}
