#pragma once

#include "ProfileDrawing.h"
#include "ProfileLabels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

class QWidget;

// What the profile and the pressure bulb draw alike: lines on whole device
// pixels, the picture mirrored right to left with its texts still reading in
// order, axis numbers and names, the run's discs and their labels.
namespace PlotPainting {

// Lines as whole device pixels: a pen as wide as a 96-dpi pixel rounded to
// the device's pixels, centred where it covers whole ones, so grid lines are
// all equally crisp at any scale.
class Pixels
{
public:
    Pixels(const QPaintDevice *device, double unit)
        : m_ratio(device ? std::max(device->devicePixelRatioF(), 1e-3) : 1),
          m_width(std::max(1.0, std::round(unit * m_ratio)))
    {
    }
    double pen() const { return m_width / m_ratio; }
    // One pixel of the device.
    double pixel() const { return 1 / m_ratio; }
    double line(double at) const
    {
        const double device = at * m_ratio;
        const double centred = int(m_width) % 2 ? std::floor(device) + 0.5 : std::round(device);
        return centred / m_ratio;
    }
    double edge(double at) const { return std::round(at * m_ratio) / m_ratio; }

private:
    double m_ratio;
    double m_width;
};

// Right to left, the picture is mirrored as a Qt window mirrors: the depth
// axis on the right. Texts keep their own reading order and are only placed
// mirrored.
class Mirror
{
public:
    Mirror(const QRectF &bounds, bool on) : m_on(on), m_sum(bounds.left() + bounds.right()) {}
    QRectF rect(const QRectF &r) const
    {
        return m_on ? QRectF(m_sum - r.right(), r.top(), r.width(), r.height()) : r;
    }
    Qt::Alignment align(Qt::Alignment a) const
    {
        Qt::Alignment horizontal = a & Qt::AlignHorizontal_Mask;
        if (m_on && horizontal == Qt::AlignLeft)
            horizontal = Qt::AlignRight;
        else if (m_on && horizontal == Qt::AlignRight)
            horizontal = Qt::AlignLeft;
        return horizontal | (a & Qt::AlignVertical_Mask) | Qt::AlignAbsolute;
    }
    QTransform transform() const { return m_on ? QTransform(-1, 0, 0, 1, m_sum, 0) : QTransform(); }

private:
    bool m_on;
    double m_sum;
};

// The widest of `values` as the axes write them.
double widestNumber(const std::vector<double> &values, const QFontMetricsF &metrics,
                    const NumberSymbols &symbols);

// One drawing of a page: the painter saved and set up for it while this
// lives, restored when it goes.
class Page
{
public:
    // Mirrored where the look runs right to left, straight lines unsmoothed,
    // in the look's font, `bounds` filled with the background.
    Page(QPainter &painter, const QRectF &bounds, const ProfileLook &look);
    ~Page();
    Page(const Page &) = delete;
    Page &operator=(const Page &) = delete;

    const Pixels &pixels() const { return m_pixels; }
    QColor text() const { return m_text; }
    QColor base() const { return m_base; }
    // Pens a device pixel wide: the frame's and the ticks', and the faint grid's.
    QPen ink() const;
    QPen grid() const;

    // Texts read in their own order whichever way the page runs.
    void write(const QRectF &box, Qt::Alignment align, const QString &words) const;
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
    // The lines from labels set aside to their points.
    void drawLeaders(const std::vector<QPointF> &points,
                     const std::vector<ProfileLabels::Placed> &placed, double radius) const;
    // The run's depths as discs, ringed where `highlighted` names them.
    void drawDiscs(const std::vector<QPointF> &points, const std::vector<int> &depths,
                   const std::vector<int> &highlighted, double radius) const;
    // A label on a patch of the background, so that no line crosses it.
    void writeOnPatch(const QRectF &box, const QString &words) const;

private:
    QPainter &m_painter;
    QRectF m_bounds;
    QPalette m_palette;
    NumberSymbols m_symbols;
    double m_unit;
    Mirror m_mirror;
    Pixels m_pixels;
    QFontMetricsF m_metrics;
    double m_line;
    QColor m_text;
    QColor m_base;
    QTransform m_outside;
    QTransform m_inside;
};

// The look of a view drawing a page: its fonts follow the font dpi as the
// main window's do.
ProfileLook lookOf(const QWidget &view);
// Room for a page's title, a few numbers on each axis and more, in `view`'s font.
QSize minimumSizeOf(const QWidget &view);
QSize preferredSizeOf(const QWidget &view);
// The ring a view with the focus draws inside its edge.
void drawFocus(QPainter &painter, const QWidget &view);

} // namespace PlotPainting
