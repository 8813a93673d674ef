// Build-time tool: draws the vector pictures as the PNGs the program and the
// desktop use, so the program itself needs no SVG support at start-up.
//   dravik_render_pictures SOURCE_DIR OUTPUT_DIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool render(const QString &svg, QSize size, const QString &png)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.save(png);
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
    bool ok = render(schematic, {316, 389}, output.filePath(QStringLiteral("schematic.png"))) &&
              render(schematic, {632, 778}, output.filePath(QStringLiteral("schematic@2x.png")));
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        ok = ok &&
             render(icon, {side, side}, output.filePath(QStringLiteral("dravik-%1.png").arg(side)));
    if (!ok) {
        std::fprintf(stderr, "could not draw the pictures\n");
        return 1;
    }
    return 0;
}
