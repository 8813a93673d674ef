#include "Schematic.h"

#include "ProgramInfo.h"

#include <QResource>
#include <cstring>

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
    return imageOfPixels(data.data(), size);
}

} // namespace

QImage imageOfPixels(const uchar *pixels, QSize size)
{
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    // QImage reads whole 32-bit pixels, which must then lie on 4-byte
    // boundaries; resource data need not.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, size.width(), size.height(), bytesPerLine, format);
    QImage copy(size, format);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(copy.scanLine(y), pixels + y * bytesPerLine, std::size_t(bytesPerLine));
    return copy;
}

QPixmap pixmap(qreal devicePixelRatio)
{
    const QSize natural(316, 389);
    const qreal ratio = devicePixelRatio;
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
