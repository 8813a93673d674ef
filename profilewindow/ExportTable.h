#pragma once

#include "PlotLook.h"

#include <QList>
#include <QPointF>
#include <QStringList>

class QFontMetricsF;
class QPainter;

// The run's table as drawn into a file: each column as wide as its widest
// cell or header word, with a gap of its own.
struct ExportTable
{
    QList<double> widths; // the columns, each with its gap
    double gap = 0;
    double rowHeight = 0;
    double rule = 0; // the line under the header
    double width() const;
    double heightOf(qsizetype rows) const { return (rows + 1) * rowHeight + rule; }

    // At most `room` wide when it is given: the widest column then gives way
    // and its longest cells are shortened.
    static ExportTable measured(const QFontMetricsF &metrics, const QStringList &header,
                                const QList<QStringList> &rows, double unit, double room = 0);
    // The header, then rows [from, to), their top left at `at`, in the look's
    // font and colours. Gives the bottom of what was drawn.
    double draw(QPainter &painter, QPointF at, const QStringList &header,
                const QList<QStringList> &rows, qsizetype from, qsizetype to,
                const PlotLook &look) const;
};
