#include "Schematic.h"

#include "ProgramInfo.h"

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
    const QSize natural(316, 389);
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const bool doubled = ratio > 1.0;
    QImage picture = doubled ? rawPicture(QStringLiteral(":/schematic@2x.argb32"), natural * 2)
                             : rawPicture(QStringLiteral(":/schematic.argb32"), natural);
    // Any other ratio (1.25, 1.5, 3): the nearer drawing, scaled smoothly.
    const QSize wanted = (QSizeF(natural) * ratio).toSize();
    if (!picture.isNull() && picture.size() != wanted)
        picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap shown = QPixmap::fromImage(picture);
    shown.setDevicePixelRatio(ratio);
    return shown;
}

QIcon windowIcon()
{
    // The installed icon theme has every size the desktop may want; the
    // built-in pictures serve where Dravik is not installed.
    return QIcon::fromTheme(ProgramInfo::AppId, builtInIcon());
}

QIcon builtInIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(
            rawPicture(QStringLiteral(":/dravik-%1.argb32").arg(side), QSize(side, side))));
    return icon;
}

} // namespace Schematic
