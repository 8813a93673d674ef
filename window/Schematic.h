#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures that come with the program, drawn from their vector sources at
// build time at 1x and 2x, so they stay crisp on high-DPI screens.
namespace Schematic {
// The schematic's size in logical pixels.
inline constexpr QSize NaturalSize(316, 389);
// Its size in device pixels at a display's pixel ratio.
QSize pixelSize(qreal devicePixelRatio);
// The schematic of the footing, for a display of this pixel ratio: drawn at
// 1x and 2x, and scaled smoothly from the nearer one for any other.
QPixmap pixmap(qreal devicePixelRatio);
// The window icon: the 16, 32 and 48 pixel icons built into the program.
QIcon windowIcon();
// Raw 32-bit pixels, row after row, as an image of that format: wrapped where
// they lie on 4-byte boundaries, copied where they do not.
QImage imageOfPixels(const uchar *pixels, QSize size, QImage::Format format);
} // namespace Schematic
