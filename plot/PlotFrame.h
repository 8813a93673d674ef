#pragma once

#include "FinishedRun.h"
#include "PlotLook.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Canvas;

// The frame of a page: its measures, the title's lines at the top, and the
// bands for the numbers and names of the axis across the top and the axis
// down the side, around the plot's own rectangle. Each page decides how much
// room its bands take; the frame keeps where they ended.
struct PlotFrame
{
    double unit = 1;       // one 96-dpi pixel
    double line = 0;       // the font's line spacing
    double margin = 0;     // around the page
    double gap = 0;        // between a number and its tick or name
    double radius = 0;     // of the run's discs
    double tickLength = 0; // outside the plot
    double inner = 1;      // the page's width within its margins
    QStringList title;
    QPointF titleAt;
    double acrossNameTop = 0;       // the across axis's name, under the title
    double acrossNumbersBottom = 0; // its numbers, under its name
    double downNumbersRight = 0;    // the down axis's numbers, left of its ticks
    double downNameLeft = 0;        // its name, read upwards, left of its numbers
    QRectF rect;                    // the plot, on whole device pixels

    // The measures in `look`, and the title, what the page shows of `run`'s
    // footing, wrapped within the margins of `bounds`.
    static PlotFrame begun(const QRectF &bounds, const PlotLook &look, const QString &shows,
                           const FinishedRun &run);
    // A page's title: what it shows, then the footing's q and B.
    static QString titleOf(const QString &shows, const FinishedRun &run,
                           const NumberSymbols &symbols);
    // The plot's top, `clearance` below the across axis's numbers.
    double topBelowNumbers(double clearance) const
    {
        return acrossNameTop + line + line + clearance;
    }
    // The plot's left, where the down axis's numbers are `width` wide
    // beside their name at `nameLeft`.
    double leftBeside(double nameLeft, double width) const
    {
        return nameLeft + line + gap + width + gap + tickLength;
    }
};

// A value on an axis and the pixel it stands at along it: x across, y down,
// unmirrored.
struct AxisTick
{
    double value = 0;
    double at = 0;
};
// `values` at the pixels `at` gives.
std::vector<AxisTick> placedAlong(const std::vector<double> &values,
                                  const std::function<double(double)> &at);

// The axes of a page, as ticks and numbers at their pixels.
struct PlotAxes
{
    std::vector<AxisTick> across;      // ticked and numbered along the top
    std::vector<AxisTick> down;        // ticked down the side
    std::vector<AxisTick> downNumbers; // numbered down the side
    QString acrossName;
    QString downName;
    bool grid = false; // faint lines across the plot at every tick
};

// The title, the plot shaded below `shadedFrom` (a pixel down) where given,
// the axes' ticks, numbers and names, and the grid where asked; not the
// frame's own lines, which each page draws when its content allows.
void drawFrameAndAxes(const Canvas &canvas, const PlotFrame &frame, const PlotAxes &axes,
                      std::optional<double> shadedFrom);
