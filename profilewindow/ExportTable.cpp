/*
 * Sizes and draws the run's table for an exported file. measured fixes each column's width from
 * its widest header or cell plus a gap, and can shrink the widest column to fit a given room. draw
 * then paints the header, a faint rule and a slice of rows at those widths, shortening cells that
 * no longer fit their column.
 */
#include "ExportTable.h"

#include "RunTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

double ExportTable::width() const
{
    double sum = 0;
    for (const double column : widths)
        sum += column;
    return sum;
}

ExportTable ExportTable::measured(const QFontMetricsF &metrics, const QStringList &header,
                                  const QList<QStringList> &rows, double unit, double room)
{
    ExportTable table;
    // About two letters between columns, so that each word stands apart.
    table.gap = std::max(metrics.horizontalAdvance(QStringLiteral("MM")), 12 * unit);
    // Rows get a quarter line of extra room, rounded up. A line spacing of 16 gives rows 20 tall.
    table.rowHeight = std::ceil(metrics.lineSpacing() * 1.25);
    table.rule = std::max(1.0, unit);
    table.widths.fill(0, header.size());
    const auto widen = [&](const QStringList &cells) {
        // Cells beyond the header's column count are ignored, so a longer row adds no column.
        for (qsizetype c = 0; c < cells.size() && c < table.widths.size(); ++c)
            table.widths[c] = std::max(table.widths[c], metrics.horizontalAdvance(cells[c]));
    };
    widen(header);
    for (const QStringList &row : rows)
        widen(row);
    for (double &column : table.widths)
        column = std::ceil(column + table.gap);
    // Only the widest column gives way, by the whole excess, and never below twice the gap. Widths
    // 100, 300 and 80 with room 400 shrink 300 to 220; the table can still stay wider than room
    // when that floor is reached.
    if (room > 0 && table.width() > room && !table.widths.isEmpty()) {
        double &widest = *std::max_element(table.widths.begin(), table.widths.end());
        widest = std::max(table.gap * 2, widest - (table.width() - room));
    }
    return table;
}

double ExportTable::draw(QPainter &painter, QPointF at, const QStringList &header,
                         const QList<QStringList> &rows, qsizetype from, qsizetype to,
                         const PlotLook &look) const
{
    const ExportTable &table = *this;
    const QFontMetricsF metrics(look.font, look.device);
    const QColor text = look.palette.color(QPalette::Text);
    painter.save();
    painter.setFont(look.font);
    double y = at.y();
    const auto drawRow = [&](const QStringList &cells) {
        double x = at.x();
        painter.setPen(text);
        for (qsizetype c = 0; c < cells.size() && c < table.widths.size(); ++c) {
            // The text area is the column less its gap, shifted right by half the gap, so
            // neighbouring texts keep a full gap between them.
            const QRectF cell(x + table.gap / 2, y, table.widths[c] - table.gap, table.rowHeight);
            painter.drawText(cell,
                             (RunTable::readsFromLeft(int(c)) ? Qt::AlignLeft : Qt::AlignRight) |
                                 Qt::AlignVCenter,
                             metrics.elidedText(cells[c], Qt::ElideRight, cell.width()));
            x += table.widths[c];
        }
        y += table.rowHeight;
    };
    drawRow(header);
    QColor ruleColour = text;
    ruleColour.setAlphaF(0.25f);
    // The rule spans the whole table width in the text colour at a quarter opacity, and the rows
    // start below it.
    painter.fillRect(QRectF(at.x(), y, table.width(), table.rule), ruleColour);
    y += table.rule;
    for (qsizetype r = from; r < to && r < rows.size(); ++r)
        drawRow(rows[r]);
    painter.restore();
    return y;
}
