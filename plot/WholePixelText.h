#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// One line of text in `box`, placed as QPainter::drawText places it with
// Qt::AlignAbsolute (left is left in either direction; the text runs in its
// own direction), but with each glyph started on a whole device pixel where
// the painter draws pixels. A glyph is then drawn once and taken from the
// font's cache wherever else it stands, instead of once for every fraction of
// a pixel it lands on: drawing glyphs was most of the Stress Profile window's
// first drawing. Nothing is cut at the box.
void drawOnWholePixels(QPainter &painter, const QRectF &box, Qt::Alignment align,
                       const QString &words);
