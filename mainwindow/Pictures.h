#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The pictures that come with the program, the schematic and the window icon,
// drawn from their vector sources at build time at 1x and 2x, so they stay
// crisp on high-DPI screens.
namespace Pictures {
// The schematic's natural size, in pixels of a 96-dpi screen, and the sides
// of the window icons built into the program, as the build drew them.
inline constexpr QSize SchematicSize(DRAVIK_SCHEMATIC_WIDTH, DRAVIK_SCHEMATIC_HEIGHT);
inline constexpr int WindowIconSides[] = {DRAVIK_WINDOW_ICON_SIZES};
// Its size in device pixels when drawn `scale` times its natural size.
QSize schematicPixels(qreal scale);
// The schematic of the footing, drawn `scale` times its natural size (the
// screen's pixel ratio, times the fonts' dpi / 96 where Qt's scaling is off)
// and shown on a screen of `devicePixelRatio`. Drawn at 1x and 2x; any other
// scale is smoothly scaled from the nearer drawing.
QPixmap schematic(qreal scale, qreal devicePixelRatio);
// The window icon: the icons built into the program, of WindowIconSides.
QIcon windowIcon();
// Raw 32-bit pixels, row after row, as an image of that format: wrapped where
// they lie on 4-byte boundaries, copied where they do not.
QImage imageOfPixels(const uchar *pixels, QSize size, QImage::Format format);
} // namespace Pictures
