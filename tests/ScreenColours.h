#pragma once

// The colours a test expects on the screen, written here from the design, and
// how far a pixel is from one.

#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cstdlib>

namespace ScreenColours {

// How far apart two colours are, channel by channel.
inline int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Dravik's method's curve, in a light and a dark theme.
inline QColor method(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(0x6c, 0xb4, 0xff)
                                                           : QColor(0x00, 0x4f, 0xb0);
}

// The exact elastic solution: its curve on the profile, the isobars on the bulb.
inline QColor elastic(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(0xff, 0x8a, 0x65)
                                                           : QColor(0xc0, 0x30, 0x10);
}

} // namespace ScreenColours
