#pragma once

#include <QRect>
#include <cmath>

// The window is designed in twips: 1440 to the logical inch, so 15 to a pixel
// at 96 dpi and 10 at 144. Converting with the window's logical dpi keeps the
// design's proportions to its fonts, which are sized in points; Qt's high-DPI
// scaling takes it on from logical pixels.
class Twips
{
public:
    explicit constexpr Twips(int logicalDpi) : m_dpi(logicalDpi) {}

    // Rounded to the nearest pixel, halves away from zero.
    int pixels(int twips) const { return int(std::lround(twips * m_dpi / 1440.0)); }
    QRect rect(int left, int top, int width, int height) const
    {
        return {pixels(left), pixels(top), pixels(width), pixels(height)};
    }

private:
    int m_dpi;
};
