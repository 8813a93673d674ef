#include "Schematic.h"

namespace Schematic {

QPixmap pixmap(qreal devicePixelRatio)
{
    const bool doubled = devicePixelRatio > 1.0;
    QPixmap picture(doubled ? QStringLiteral(":/schematic@2x.png")
                            : QStringLiteral(":/schematic.png"));
    picture.setDevicePixelRatio(doubled ? 2.0 : 1.0);
    return picture;
}

QIcon windowIcon()
{
    // Files, not pixmaps: an icon loads only the sizes that are asked for.
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/dravik-%1.png").arg(side), QSize(side, side));
    return icon;
}

} // namespace Schematic
