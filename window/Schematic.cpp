#include "Schematic.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Schematic {

namespace {

QPixmap render(const QString &resource, QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(resource);
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QPixmap pixmap(qreal devicePixelRatio)
{
    return render(QStringLiteral(":/schematic.svg"), QSize(316, 389), devicePixelRatio);
}

QIcon windowIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(render(QStringLiteral(":/dravik.svg"), QSize(side, side), 1.0));
    return icon;
}

} // namespace Schematic
