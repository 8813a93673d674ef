#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where a second window opens beside the main one, in screen pixels and
// frame rectangles: no widget here, so the arithmetic is tested on its own.
namespace WindowPlacement {

// What the second window is placed among: the screen's available area, the
// main window's frame, the fields of the main window (each with the label
// that names it) and, among them, those that show its results, all in
// screen coordinates; the second window's least frame size, and the space
// kept between windows and fields.
struct Room
{
    QRect available;
    QRect main;
    QList<QRect> fields;
    QList<QRect> results;
    QSize least;
    int gap = 0;
};

// The largest frame size the second window takes where there is room for
// more: a share of the screen, so that a larger screen gives a larger plot;
// never below `least`, never beyond `available`.
QSize mostSize(QSize available, QSize least);

// The second window's frame rectangle, wholly inside the available area.
// Beside the main window, on its right else on its left, wherever the room
// there holds its least width: then as wide as that room, up to mostSize().
// Otherwise where it covers least of the results, then of the other fields,
// then keeps clear of the space around them, then is largest, then covers
// least of the main window, then lies nearest the place on its right.
QRect place(const Room &room);

} // namespace WindowPlacement
