#include "PageExport.h"

#include "ExportTable.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace PageExport {

namespace {

// Dots per inch to dots per metre.
constexpr double InchesPerMetre = 1 / 0.0254;

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

QByteArray png(const LaidOut &page, const PlotLook &look, QSizeF plotSize,
               const QStringList &header, const QList<QStringList> &rows)
{
    const QFontMetricsF metrics(look.font, look.device);
    const ExportTable table = ExportTable::measured(metrics, header, rows, look.unit);
    const double margin = 8 * look.unit;
    const QSizeF size(plotSize.width() + table.width() + 2 * margin,
                      std::max(plotSize.height(), table.heightOf(rows.size()) + 2 * margin));

    // Twice the size, drawn at that size rather than scaled up.
    QImage image(size.toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(2);
    // Point sizes turn into pixels as on the device the look was measured for.
    const double dpi = look.device ? look.device->logicalDpiY() : 96 * look.unit;
    image.setDotsPerMeterX(int(std::lround(dpi * InchesPerMetre)));
    image.setDotsPerMeterY(int(std::lround(dpi * InchesPerMetre)));
    image.fill(look.palette.color(QPalette::Base));
    {
        QPainter painter(&image);
        page(QRectF(QPointF(0, 0), plotSize), look)->draw(painter, look);
        table.draw(painter, QPointF(plotSize.width() + margin, margin), header, rows, 0,
                   rows.size(), look);
    }
    // A document shows it at its size on a 96-dpi screen.
    image.setDotsPerMeterX(int(std::lround(2 * 96 * InchesPerMetre)));
    image.setDotsPerMeterY(int(std::lround(2 * 96 * InchesPerMetre)));
    return pngBytes(image);
}

QByteArray pdf(const LaidOut &page, const QString &title, const PlotLook &look,
               const QStringList &header, const QList<QStringList> &rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Dravik"));

    // Paper is white whatever the desktop's theme.
    PlotLook paper = look;
    paper.palette = QPalette(Qt::white);
    paper.palette.setColor(QPalette::Base, Qt::white);
    paper.palette.setColor(QPalette::Text, Qt::black);
    paper.unit = writer.resolution() / 96.0;
    paper.font.setPointSizeF(9);
    paper.device = &writer;
    PlotLook tableLook = paper;
    tableLook.font.setPointSizeF(8);

    QPainter painter(&writer);
    const QRectF sheet(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const double gap = 8 * paper.unit;
    // The table as wide as its cells, the plot the rest, but never less than
    // half the page.
    const ExportTable table = ExportTable::measured(QFontMetricsF(tableLook.font, &writer), header,
                                                    rows, paper.unit, sheet.width() / 2 - gap);
    const QRectF plot(sheet.topLeft(), QSizeF(sheet.width() - table.width() - gap, sheet.height()));
    page(plot, paper)->draw(painter, paper);

    // As many rows as fit below the header on each page, the header again on the next.
    double left = plot.right() + gap;
    const double top = sheet.top() + gap;
    const qsizetype perPage = std::max<qsizetype>(
        1, qsizetype((sheet.bottom() - top - table.heightOf(0)) / table.rowHeight));
    for (qsizetype from = 0;;) {
        const qsizetype to = std::min(rows.size(), from + perPage);
        table.draw(painter, QPointF(left, top), header, rows, from, to, tableLook);
        from = to;
        if (from >= rows.size())
            break;
        if (!writer.newPage())
            return {};
        left = sheet.left();
    }
    if (!painter.end())
        return {};
    return bytes;
}

} // namespace PageExport
