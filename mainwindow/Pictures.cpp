#include "Pictures.h"

#include <QResource>
#include <cstring>

namespace Pictures {

namespace {

// The build draws the pictures as raw 32-bit pixels; showing them needs no
// decoder and no image plug-in. The schematic has an opaque background, and
// saying so spares Qt a search for transparent pixels and a copy of them all.
QImage rawPicture(const QString &resource, QSize size,
                  QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    const QResource data(resource);
    const qint64 expected = qint64(size.width()) * size.height() * 4;
    if (!data.isValid() || data.compressionAlgorithm() != QResource::NoCompression ||
        data.size() != expected)
        return {};
    return imageOfPixels(data.data(), size, format);
}

} // namespace

QImage imageOfPixels(const uchar *pixels, QSize size, QImage::Format format)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    // QImage reads whole 32-bit pixels, which must then lie on 4-byte
    // boundaries; resource data need not.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, size.width(), size.height(), bytesPerLine, format);
    QImage copy(size, format); // its lines are bytesPerLine long too, with no padding
    std::memcpy(copy.bits(), pixels, std::size_t(copy.sizeInBytes()));
    return copy;
}

QSize schematicPixels(qreal scale)
{
    return (QSizeF(SchematicSize) * scale).toSize();
}

QPixmap schematic(qreal scale, qreal devicePixelRatio)
{
    const bool doubled = scale > 1.0;
    QImage picture = doubled ? rawPicture(QStringLiteral(":/schematic@2x.argb32"),
                                          SchematicSize * 2, QImage::Format_RGB32)
                             : rawPicture(QStringLiteral(":/schematic.argb32"), SchematicSize,
                                          QImage::Format_RGB32);
    // Any other scale (1.25, 1.5, 3): the nearer drawing, scaled smoothly.
    const QSize wanted = schematicPixels(scale);
    if (!picture.isNull() && picture.size() != wanted)
        picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Moved, so the pixels are taken over rather than copied once more.
    QPixmap shown = QPixmap::fromImage(std::move(picture));
    shown.setDevicePixelRatio(devicePixelRatio);
    return shown;
}

QIcon windowIcon()
{
    // The built-in pictures: looking the icon up in the installed theme would
    // cost more than all the rest of the start. The desktop finds the themed
    // icon itself, through the desktop file named by the application id.
    QIcon icon;
    for (int side : WindowIconSides)
        icon.addPixmap(QPixmap::fromImage(
            rawPicture(QStringLiteral(":/dravik-%1.argb32").arg(side), QSize(side, side))));
    return icon;
}

} // namespace Pictures
