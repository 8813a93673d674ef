// Build-time tool: draws the vector pictures for the program and the desktop.
// The program gets raw 32-bit pixels (premultiplied ARGB) that it shows without
// decoding anything (no SVG support, no image plug-ins at start-up); the
// desktop gets PNG icons. The sizes come from the build, which sets them once
// (resources/CMakeLists.txt) for this tool and the program alike.
//   dravik_render_pictures SOURCE_DIR OUTPUT_DIR SCHEMATIC ICONS WINDOW_ICONS EXE_ICON
// e.g. ... 316x389 16,24,32,48,64,128,256 16,32,48 48
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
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

// "16,32,48" as sides; empty where a part is not a whole number above 0.
QList<int> sides(const char *text)
{
    QList<int> list;
    for (const QString &part : QString::fromLatin1(text).split(u',')) {
        bool ok = false;
        const int side = part.toInt(&ok);
        if (!ok || side <= 0)
            return {};
        list << side;
    }
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    const QList<int> schematicSides =
        argc == 7 ? sides(QByteArray(argv[3]).replace('x', ',').constData()) : QList<int>();
    const QList<int> iconSides = argc == 7 ? sides(argv[4]) : QList<int>();
    const QList<int> windowIconSides = argc == 7 ? sides(argv[5]) : QList<int>();
    const QList<int> exeIconSide = argc == 7 ? sides(argv[6]) : QList<int>();
    if (schematicSides.size() != 2 || iconSides.isEmpty() || windowIconSides.isEmpty() ||
        exeIconSide.size() != 1) {
        std::fprintf(stderr,
                     "usage: %s SOURCE_DIR OUTPUT_DIR WIDTHxHEIGHT ICON_SIDES WINDOW_ICON_SIDES "
                     "EXE_ICON_SIDE\n",
                     argv[0]);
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
    const QSize schematicSize(schematicSides[0], schematicSides[1]);
    const QImage picture = render(schematic, schematicSize);
    const QImage picture2x = render(schematic, schematicSize * 2);
    bool ok = opaque(picture) && opaque(picture2x) &&
              writeRaw(picture, output.filePath(QStringLiteral("schematic.argb32"))) &&
              writeRaw(picture2x, output.filePath(QStringLiteral("schematic@2x.argb32")));
    // The icon drawn once at each side, whatever it is drawn for.
    QHash<int, QImage> icons;
    const auto iconOf = [&](int side) -> const QImage & {
        if (!icons.contains(side))
            icons.insert(side, render(icon, {side, side}));
        return icons[side];
    };
    for (int side : iconSides)
        ok = ok && iconOf(side).save(output.filePath(QStringLiteral("dravik-%1.png").arg(side)));
    for (int side : windowIconSides)
        ok = ok &&
             writeRaw(iconOf(side), output.filePath(QStringLiteral("dravik-%1.argb32").arg(side)));
    // The Windows program's own icon, as Explorer and the Start menu show it.
    ok = ok && iconOf(exeIconSide[0]).save(output.filePath(QStringLiteral("dravik.ico")));
    if (!ok) {
        std::fprintf(stderr, "could not draw the pictures\n");
        return 1;
    }
    return 0;
}
