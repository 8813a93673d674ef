#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures that come with the program, drawn from their vector sources at
// build time at 1x and 2x, so they stay crisp on high-DPI screens.
namespace Schematic {
// The 316 x 389 schematic of the footing, for a display of this pixel ratio.
QPixmap pixmap(qreal devicePixelRatio);
QIcon windowIcon();
} // namespace Schematic
