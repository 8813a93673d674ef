#include "ProfileExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

namespace ProfileExport {

QStringList nameFilters()
{
    return {QStringLiteral("PNG image (*.png)"), QStringLiteral("PDF document (*.pdf)")};
}

Format formatOf(const QString &nameFilter)
{
    return nameFilter == nameFilters().at(1) ? Format::Pdf : Format::Png;
}

QString withSuffix(const QString &path, Format format)
{
    const QString suffix = format == Format::Pdf ? QStringLiteral("pdf") : QStringLiteral("png");
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0
               ? path
               : path + u'.' + suffix;
}

QByteArray png(QWidget *window)
{
    // Twice the window's size, drawn at that size rather than scaled up.
    QImage image(window->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(window->palette().color(QPalette::Window));
    window->render(&image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pdf(const ProfileRun &run, const ProfileLook &look, const QStringList &header,
               const QList<QStringList> &rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Stress Profile"));
    writer.setCreator(QStringLiteral("Dravik"));

    // Paper is white whatever the desktop's theme.
    ProfileLook paper = look;
    paper.palette = QPalette(Qt::white);
    paper.palette.setColor(QPalette::Base, Qt::white);
    paper.palette.setColor(QPalette::Text, Qt::black);
    paper.unit = writer.resolution() / 96.0;
    paper.font.setPointSizeF(9);
    paper.device = &writer;

    QPainter painter(&writer);
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const QRectF plot(page.topLeft(), QSizeF(page.width() * 0.62, page.height()));
    ProfileDrawing::draw(painter, plot, run, paper);

    // The table to the right of the plot, one line per depth: all 50 fit.
    QFont tableFont = paper.font;
    tableFont.setPointSizeF(8);
    painter.setFont(tableFont);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(tableFont, &writer);
    const double line = metrics.lineSpacing();
    const double left = plot.right() + 8 * paper.unit;
    const double widths[] = {0.16, 0.14, 0.14, 0.2, 0.36};
    const double width = page.right() - left;
    double y = page.top() + 8 * paper.unit;
    const auto drawRow = [&](const QStringList &cells) {
        double x = left;
        for (qsizetype i = 0; i < cells.size() && i < qsizetype(std::size(widths)); ++i) {
            const double cell = width * widths[i];
            painter.drawText(QRectF(x, y, cell - 4 * paper.unit, line),
                             (i == 0 || i == 4 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             metrics.elidedText(cells[i], Qt::ElideRight, cell - 4 * paper.unit));
            x += cell;
        }
        y += line;
    };
    drawRow(header);
    painter.drawLine(QPointF(left, y), QPointF(page.right(), y));
    for (const QStringList &row : rows) {
        if (y + line > page.bottom())
            break;
        drawRow(row);
    }
    painter.end();
    return bytes;
}

} // namespace ProfileExport
