#pragma once

#include "NumberSymbols.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QPaintDevice;

// How a page is drawn on one device: the theme, the font, the region's
// digits and signs, the size of a pixel and the direction. The same page goes
// to the screen, to a PNG and to a PDF page, each with a look of its own.
struct PlotLook
{
    QPalette palette;
    QFont font;
    NumberSymbols symbols;
    double unit = 1; // one pixel of a 96-dpi screen, in the device's units
    // What the text is measured for: fonts in points grow with its dots per inch.
    const QPaintDevice *device = nullptr;
    // Right to left, the picture is mirrored; its texts still read in order.
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

// The colours of the two solutions, which follow the theme's lightness:
// Dravik's method (its curve and the run's points) and the exact elastic
// solution (its curve, the depths of influence and the isobars).
namespace PlotColours {

QColor method(const QPalette &palette);
QColor elastic(const QPalette &palette);

} // namespace PlotColours
