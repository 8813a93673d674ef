#pragma once

#include <QRect>
#include <QSize>
#include <algorithm>

// Where a second window opens beside the main one, in screen pixels and
// frame rectangles: no widget here, so the arithmetic is tested on its own.
// Header only: nothing to add to the build.
namespace WindowPlacement {

// The frame size of a window that takes a share of the screen's room, so
// that a larger screen gives a larger plot; never below `minimum`, never
// beyond `available`.
inline QSize defaultSize(QSize available, QSize minimum)
{
    const QSize share(available.width() * 11 / 20, available.height() * 7 / 10);
    return share.expandedTo(minimum).boundedTo(available);
}

// The frame rectangle of a window of frame size `wanted` beside `main`, `gap`
// pixels apart: to its right where `available` has room, else to its left,
// else below it; where none has room, wholly inside `available` as near its
// right-hand place as the area lets it be. A window larger than the area is
// made as large as the area.
inline QRect beside(const QRect &main, QSize wanted, const QRect &available, int gap)
{
    const QSize size = wanted.boundedTo(available.size());
    const int w = size.width();
    const int h = size.height();
    // QRect's right() and bottom() are the last pixels inside it.
    const int areaEndX = available.x() + available.width();
    const int areaEndY = available.y() + available.height();
    const auto inX = [&](int x) { return std::clamp(x, available.x(), areaEndX - w); };
    const auto inY = [&](int y) { return std::clamp(y, available.y(), areaEndY - h); };
    const int rightX = main.x() + main.width() + gap;
    const int leftX = main.x() - gap - w;
    const int belowY = main.y() + main.height() + gap;
    if (rightX >= available.x() && rightX + w <= areaEndX)
        return {QPoint(rightX, inY(main.y())), size};
    if (leftX >= available.x() && leftX + w <= areaEndX)
        return {QPoint(leftX, inY(main.y())), size};
    if (belowY >= available.y() && belowY + h <= areaEndY)
        return {QPoint(inX(main.x()), belowY), size};
    return {QPoint(inX(rightX), inY(main.y())), size};
}

} // namespace WindowPlacement
