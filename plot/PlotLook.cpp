/*
 * Picks each solution's colour by the palette's base lightness, taking a lighter colour on a dark
 * theme.
 */
#include "PlotLook.h"

namespace PlotColours {

namespace {

bool darkTheme(const QPalette &palette)
{
    // A lightness below 128, out of 255, counts as dark.
    return palette.color(QPalette::Base).lightness() < 128;
}

} // namespace

QColor method(const QPalette &palette)
{
    return darkTheme(palette) ? QColor(0x6c, 0xb4, 0xff) : QColor(0x00, 0x4f, 0xb0);
}

QColor elastic(const QPalette &palette)
{
    return darkTheme(palette) ? QColor(0xff, 0x8a, 0x65) : QColor(0xc0, 0x30, 0x10);
}

} // namespace PlotColours
