#pragma once

// Where the profile's values land on a screen image, worked out from what the
// image shows rather than asked of the drawing: the plot's frame, the zero
// line and where the method's curve starts at the base.

#include "ScreenColours.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace PlotOnScreen {

using ScreenColours::distance;

// Lines of at least `share` of the image's width (across) or height (down)
// in `colour`: the middle of each group of neighbouring rows or columns, in
// the image's continuous coordinates (a one-pixel line at row 7 is at 7.5).
inline std::vector<double> lines(const QImage &image, QColor colour, bool across, double share)
{
    const int count = across ? image.height() : image.width();
    const int length = across ? image.width() : image.height();
    std::vector<double> middles;
    int first = -1;
    for (int i = 0; i <= count; ++i) {
        int longest = 0;
        for (int j = 0, run = 0; i < count && j < length; ++j) {
            const QRgb pixel = across ? image.pixel(j, i) : image.pixel(i, j);
            run = distance(pixel, colour.rgb()) < 40 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= share * length;
        if (line && first < 0)
            first = i;
        if (!line && first >= 0) {
            middles.push_back((first + i) / 2.0);
            first = -1;
        }
    }
    return middles;
}

// Values to the image's pixels, from the frame (z from 0 at its top to
// `deepest` at its bottom), the zero line and q at the base.
struct Plot
{
    double left = 0, top = 0, right = 0, bottom = 0;
    double zeroX = 0;    // qz = 0
    double qX = 0;       // qz = q, where the curves start
    double q = 100;      // kPa
    double deepest = 40; // m, at the bottom edge
    double x(double qz) const { return zeroX + qz / q * (qX - zeroX); }
    double y(double z) const { return top + z / deepest * (bottom - top); }
    QPointF pixel(double qz, double z) const { return {x(qz), y(z)}; }
};

// The plot found on `image`: its frame in `text`, one zero line inside it,
// and the method's curve (`method`) along the top; or why it was not found.
inline std::optional<Plot> find(const QImage &image, QColor text, QColor method, double q,
                                double deepest, QString *why)
{
    const std::vector<double> rows = lines(image, text, true, 0.4);
    // The dotted depths of influence and the curves cross the lines down,
    // parting the zero line into pieces of a sixth of the view's height
    // where the plot is short beside its title and legend.
    const std::vector<double> columns = lines(image, text, false, 0.15);
    if (rows.size() != 2 || columns.size() != 3) {
        *why = QStringLiteral("%1 long lines across and %2 down, not the frame's 2 and 2 "
                              "and the zero line")
                   .arg(rows.size())
                   .arg(columns.size());
        return std::nullopt;
    }
    Plot plot;
    plot.left = columns[0];
    plot.zeroX = columns[1];
    plot.right = columns[2];
    plot.top = rows[0];
    plot.bottom = rows[1];
    plot.q = q;
    plot.deepest = deepest;
    // Down to about 0.8 m K is held at 1 and qz is q: the curve runs straight
    // down there, at its pen's middle.
    double sum = 0;
    int count = 0;
    const int from = int(std::ceil(plot.top + 2));
    const int to = int(plot.y(0.8 * deepest / 40));
    for (int y = from; y <= to; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (distance(image.pixel(x, y), method.rgb()) < 60) {
                sum += x + 0.5;
                ++count;
            }
        }
    }
    if (count == 0) {
        *why =
            QStringLiteral("no curve along the top of the frame, rows %1 to %2").arg(from).arg(to);
        return std::nullopt;
    }
    plot.qX = sum / count;
    return plot;
}

} // namespace PlotOnScreen
