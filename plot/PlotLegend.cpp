/*
 * Lays out the legend's entries once, left to right in rows, at positions relative to the legend's
 * own top left. moveTo then shifts them onto the page, and draw paints each sample followed by its
 * wrapped name. Each row is as tall as its tallest wrapped name. Colours are taken from the
 * canvas's palette at draw time.
 */
#include "PlotLegend.h"

#include "Canvas.h"
#include "PlotFrame.h"
#include "TextLines.h"

#include <QFontMetricsF>
#include <algorithm>

PlotLegend::PlotLegend(const std::vector<Entry> &entries, const QFontMetricsF &metrics,
                       const PlotFrame &frame, double width)
    : m_line(frame.line), m_unit(frame.unit), m_radius(frame.radius)
{
    const double u = frame.unit;
    m_sample = 28 * u;
    // The names get the width less a sample and its 6-unit gap, and never less than one pixel.
    m_room = std::max(width - m_sample - 6 * u, 1.0);
    double x = 0;
    double rowHeight = 0;
    for (const Entry &entry : entries) {
        double widest = 0;
        const QStringList lines = wrapped(entry.name, metrics, m_room, &widest);
        const double needed = m_sample + 6 * u + widest;
        // A new row starts only when something already sits in this one, so an entry wider than
        // the legend takes a row of its own without an empty row above it.
        if (x > 0 && x + needed > width) {
            m_height += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        m_entries.push_back({entry.sample, lines, QPointF(x, m_height)});
        // Entries in a row are 20 units apart: at unit 1, a 28-pixel sample, a 6-pixel gap and a
        // 40-pixel name put the next entry at x = 94.
        x += needed + 20 * u;
        rowHeight = std::max(rowHeight, lines.size() * m_line);
    }
    m_height += rowHeight;
}

void PlotLegend::moveTo(QPointF at)
{
    // Adds `at` to every position, so a second call moves the entries by that much again.
    for (Placed &entry : m_entries)
        entry.at += at;
}

QPen PlotLegend::penOf(const Sample &sample, const Canvas &canvas)
{
    const QColor colour = sample.colour == Sample::Colour::Method
                              ? PlotColours::method(canvas.palette())
                              : PlotColours::elastic(canvas.palette());
    // A width of 0 or less gives the device's one-pixel pen; otherwise the width is in units, so 2
    // at unit 1.5 draws 3 wide.
    const double width = sample.width > 0 ? sample.width * canvas.unit() : canvas.pixels().pen();
    return QPen(colour, width, sample.style, Qt::FlatCap);
}

void PlotLegend::draw(const Canvas &canvas) const
{
    QPainter &painter = canvas.painter();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Placed &entry : m_entries) {
        // The centre of the sample: halfway along it and halfway down the entry's first line.
        const QPointF middle(entry.at.x() + m_sample / 2, entry.at.y() + m_line / 2);
        if (entry.sample.disc) {
            // As the run's points are drawn.
            painter.setPen(QPen(canvas.text(), m_unit));
            painter.setBrush(PlotColours::method(canvas.palette()));
            painter.drawEllipse(middle, m_radius, m_radius);
            // The brush is reset so that the samples and texts drawn after the disc are not
            // filled.
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(penOf(entry.sample, canvas));
            painter.drawLine(QPointF(entry.at.x(), middle.y()),
                             QPointF(entry.at.x() + m_sample, middle.y()));
        }
        painter.setPen(canvas.text());
        const double x = entry.at.x() + m_sample + 6 * m_unit;
        // Each wrapped line of the name gets its own line-high row, left-aligned within the names'
        // room.
        for (int l = 0; l < entry.lines.size(); ++l)
            canvas.write(QRectF(x, entry.at.y() + l * m_line, m_room, m_line),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.lines[l]);
    }
}
