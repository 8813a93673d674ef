#pragma once

#include "DevicePixels.h"
#include "Mirror.h"
#include "PlotLook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTransform>

// One drawing of a page on a painter: the painter saved and set up for it
// while this lives, restored when it goes. What every page draws alike goes
// through it: lines on whole device pixels, texts that read in their own
// order in a picture mirrored right to left, the title, axis numbers and
// names, the frame.
class Canvas
{
public:
    // Mirrored where the look runs right to left, straight lines unsmoothed,
    // in the look's font, `bounds` filled with the background.
    Canvas(QPainter &painter, const QRectF &bounds, const PlotLook &look);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter &painter() const { return m_painter; }
    const DevicePixels &pixels() const { return m_pixels; }
    const QPalette &palette() const { return m_palette; }
    double unit() const { return m_unit; }
    QColor text() const { return m_text; }
    QColor base() const { return m_base; }
    // Pens a device pixel wide: the frame's and the ticks', and the faint grid's.
    QPen ink() const;
    QPen grid() const;

    // Texts read in their own order whichever way the page runs.
    void write(const QRectF &box, Qt::Alignment align, const QString &words) const;
    // A label on a patch of the background, so that no line crosses it.
    void writeOnPatch(const QRectF &box, const QString &words) const;
    // The title's lines, one below the other from `at`, as wide as the page
    // less its margins.
    void writeTitle(const QStringList &title, QPointF at) const;
    // The range below `y` of `frame`, shaded.
    void shadeBelow(const QRectF &frame, double y) const;
    // A tick above the frame's top at `x`, one left of its left edge at `y`.
    void tickAbove(const QRectF &frame, double x, double length) const;
    void tickBeside(const QRectF &frame, double y, double length) const;
    // An axis number centred on `x` above `bottom`; one right-aligned to
    // `right` and centred on `y`.
    void numberAbove(double value, double x, double bottom) const;
    void numberBeside(double value, double y, double right) const;
    // An axis's name across the frame's width from `top`; one read upwards in
    // `column`, shortened at its end where the column is shorter than it.
    void nameAbove(const QRectF &frame, double top, const QString &name) const;
    void nameUpwards(const QRectF &column, const QString &name) const;
    // The frame on whole pixels, in ink.
    void drawFrame(const QRectF &frame) const;

private:
    QPainter &m_painter;
    QRectF m_bounds;
    QPalette m_palette;
    NumberSymbols m_symbols;
    double m_unit;
    Mirror m_mirror;
    DevicePixels m_pixels;
    QFontMetricsF m_metrics;
    double m_line;
    QColor m_text;
    QColor m_base;
    QTransform m_outside;
    QTransform m_inside;
};
