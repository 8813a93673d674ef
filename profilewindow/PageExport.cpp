#include "PageExport.h"

#include "AxisNumbers.h"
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
    const QSize size = QSizeF(plotSize.width() + table.width() + 2 * margin,
                              std::max(plotSize.height(), table.heightOf(rows.size()) + 2 * margin))
                           .toSize();
    // Beside a table taller than the page the plot goes down with it, as
    // tall as the image, rather than leaving the rest of its side blank.
    const QRectF plot(0, 0, plotSize.width(), std::max(plotSize.height(), double(size.height())));

    // Twice the size, drawn at that size rather than scaled up.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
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
        page(plot, look)->draw(painter, look);
        table.draw(painter, QPointF(plotSize.width() + margin, margin), header, rows, 0,
                   rows.size(), look);
    }
    // A document shows it at its size on a 96-dpi screen.
    image.setDotsPerMeterX(int(std::lround(2 * 96 * InchesPerMetre)));
    image.setDotsPerMeterY(int(std::lround(2 * 96 * InchesPerMetre)));
    return pngBytes(image);
}

QByteArray pdf(const LaidOut &page, const QString &title, const QString &heading,
               const PlotLook &look, const QStringList &header, const QList<QStringList> &rows)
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
    // A line at the foot of every page for its number.
    const double line = QFontMetricsF(tableLook.font, &writer).lineSpacing();
    const QRectF footer(QPointF(sheet.left(), sheet.bottom() - line), sheet.bottomRight());
    const double bottom = footer.top() - line / 2;
    const QRectF plot(sheet.topLeft(), QPointF(sheet.right() - table.width() - gap, bottom));
    page(plot, paper)->draw(painter, paper);

    // As many rows as fit below the header on each page, the header again on
    // the next, below the heading that says whose table it is.
    const double top = sheet.top() + gap;
    const double headed = top + 2 * line;
    const qsizetype perPage =
        std::max<qsizetype>(1, qsizetype((bottom - headed - table.heightOf(0)) / table.rowHeight));
    const qsizetype pages =
        rows.size() <= perPage ? 1 : 1 + (rows.size() - perPage + perPage - 1) / perPage;
    const auto pageNumber = [&](qsizetype number) {
        painter.setFont(tableLook.font);
        painter.setPen(tableLook.palette.color(QPalette::Text));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("page %1 of %2")
                             .arg(AxisNumbers::text(double(number), paper.symbols),
                                  AxisNumbers::text(double(pages), paper.symbols)));
    };
    pageNumber(1);
    table.draw(painter, QPointF(plot.right() + gap, top), header, rows, 0,
               std::min(rows.size(), perPage), tableLook);
    for (qsizetype from = perPage, number = 2; from < rows.size(); from += perPage, ++number) {
        if (!writer.newPage())
            return {};
        painter.setFont(paper.font);
        painter.setPen(paper.palette.color(QPalette::Text));
        painter.drawText(QRectF(sheet.left(), top, sheet.width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, heading);
        table.draw(painter, QPointF(sheet.left(), headed), header, rows, from,
                   std::min(rows.size(), from + perPage), tableLook);
        pageNumber(number);
    }
    if (!painter.end())
        return {};
    return bytes;
}

} // namespace PageExport
