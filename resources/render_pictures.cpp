// Build-time tool: draws the vector pictures for the program and the desktop.
// The program gets raw 32-bit pixels (premultiplied ARGB) that it shows without
// decoding anything (no SVG support, no image plug-ins at start-up); the
// desktop gets PNG icons.
//   dravik_render_pictures SOURCE_DIR OUTPUT_DIR
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

QImage render(const QString &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The schematic is shown as opaque pixels (0xffRRGGBB, the same bytes in
// either format): none may be see-through.
bool opaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
        }
    }
    return true;
}

bool writeRaw(const QImage &image, const QString &path)
{
    QFile file(path);
    const auto bytes = reinterpret_cast<const char *>(image.constBits());
    return !image.isNull() && image.bytesPerLine() == image.width() * 4 &&
           file.open(QIODevice::WriteOnly) &&
           file.write(bytes, image.sizeInBytes()) == image.sizeInBytes();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir source(QString::fromLocal8Bit(argv[1]));
    QDir output(QString::fromLocal8Bit(argv[2]));
    output.mkpath(QStringLiteral("."));

    const QString schematic = source.filePath(QStringLiteral("schematic.svg"));
    const QString icon = source.filePath(QStringLiteral("dravik.svg"));
    const QImage picture = render(schematic, {316, 389});
    const QImage picture2x = render(schematic, {632, 778});
    bool ok = opaque(picture) && opaque(picture2x) &&
              writeRaw(picture, output.filePath(QStringLiteral("schematic.argb32"))) &&
              writeRaw(picture2x, output.filePath(QStringLiteral("schematic@2x.argb32")));
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image = render(icon, {side, side});
        ok = ok && image.save(output.filePath(QStringLiteral("dravik-%1.png").arg(side)));
        if (side <= 48)
            ok = ok &&
                 writeRaw(image, output.filePath(QStringLiteral("dravik-%1.argb32").arg(side)));
        // The Windows program's own icon, as Explorer and the Start menu show it.
        if (side == 48)
            ok = ok && image.save(output.filePath(QStringLiteral("dravik.ico")));
    }
    if (!ok) {
        std::fprintf(stderr, "could not draw the pictures\n");
        return 1;
    }
    return 0;
}
