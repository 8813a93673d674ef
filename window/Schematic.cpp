#include "Schematic.h"

#include <QResource>

namespace Schematic {

namespace {

// The build draws the pictures as raw premultiplied ARGB32 pixels; showing
// them needs no decoder and no image plug-in.
QImage rawPicture(const QString &resource, QSize size)
{
    const QResource data(resource);
    const qint64 expected = qint64(size.width()) * size.height() * 4;
    if (!data.isValid() || data.compressionAlgorithm() != QResource::NoCompression ||
        data.size() != expected)
        return {};
    return QImage(data.data(), size.width(), size.height(), size.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QPixmap pixmap(qreal devicePixelRatio)
{
    const bool doubled = devicePixelRatio > 1.0;
    QPixmap picture = QPixmap::fromImage(
        doubled ? rawPicture(QStringLiteral(":/schematic@2x.argb32"), QSize(632, 778))
                : rawPicture(QStringLiteral(":/schematic.argb32"), QSize(316, 389)));
    picture.setDevicePixelRatio(doubled ? 2.0 : 1.0);
    return picture;
}

QIcon windowIcon()
{
    // The window system reads every size a window icon has when the window
    // appears; menus and docks take the larger ones from the installed theme.
    QIcon icon;
    for (int side : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(
            rawPicture(QStringLiteral(":/dravik-%1.argb32").arg(side), QSize(side, side))));
    return icon;
}

} // namespace Schematic
