#include "ProfileExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace ProfileExport {

namespace {

// Dots per inch to dots per metre.
constexpr double InchesPerMetre = 1 / 0.0254;

bool leftAligned(qsizetype column)
{
    // The depth as typed reads from the left, the numbers line up on the right.
    return column == 0 || column == 4;
}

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

QStringList nameFilters()
{
    return {QStringLiteral("PNG image (*.png)"), QStringLiteral("PDF document (*.pdf)")};
}

Format formatOf(const QString &nameFilter)
{
    return nameFilter == nameFilters().at(1) ? Format::Pdf : Format::Png;
}

QString suffixOf(Format format)
{
    return format == Format::Pdf ? QStringLiteral("pdf") : QStringLiteral("png");
}

std::optional<Format> typeSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Format format : {Format::Png, Format::Pdf}) {
        if (suffix.compare(suffixOf(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

Format formatFor(const QString &path, Format chosen)
{
    return typeSuffix(path).value_or(chosen);
}

QString withSuffix(const QString &name, Format chosen)
{
    if (!QFileInfo(name).fileName().contains(u'.') || typeSuffix(name))
        return name;
    // "report." means no suffix yet rather than an empty one.
    return name.endsWith(u'.') ? name + suffixOf(chosen) : name + u'.' + suffixOf(chosen);
}

double TableMetrics::width() const
{
    double sum = 0;
    for (const double column : widths)
        sum += column;
    return sum;
}

TableMetrics measureTable(const QFontMetricsF &metrics, const QStringList &header,
                          const QList<QStringList> &rows, double unit, double room)
{
    TableMetrics table;
    // About two letters between columns, so that each word stands apart.
    table.gap = std::max(metrics.horizontalAdvance(QStringLiteral("MM")), 12 * unit);
    table.rowHeight = std::ceil(metrics.lineSpacing() * 1.25);
    table.rule = std::max(1.0, unit);
    table.widths.fill(0, header.size());
    const auto widen = [&](const QStringList &cells) {
        for (qsizetype c = 0; c < cells.size() && c < table.widths.size(); ++c)
            table.widths[c] = std::max(table.widths[c], metrics.horizontalAdvance(cells[c]));
    };
    widen(header);
    for (const QStringList &row : rows)
        widen(row);
    for (double &column : table.widths)
        column = std::ceil(column + table.gap);
    if (room > 0 && table.width() > room && !table.widths.isEmpty()) {
        double &widest = *std::max_element(table.widths.begin(), table.widths.end());
        widest = std::max(table.gap * 2, widest - (table.width() - room));
    }
    return table;
}

double drawTable(QPainter &painter, QPointF at, const TableMetrics &table,
                 const QStringList &header, const QList<QStringList> &rows, qsizetype from,
                 qsizetype to, const ProfileLook &look)
{
    const QFontMetricsF metrics(look.font, look.device);
    const QColor text = look.palette.color(QPalette::Text);
    painter.save();
    painter.setFont(look.font);
    double y = at.y();
    const auto drawRow = [&](const QStringList &cells) {
        double x = at.x();
        painter.setPen(text);
        for (qsizetype c = 0; c < cells.size() && c < table.widths.size(); ++c) {
            const QRectF cell(x + table.gap / 2, y, table.widths[c] - table.gap, table.rowHeight);
            painter.drawText(cell,
                             (leftAligned(c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             metrics.elidedText(cells[c], Qt::ElideRight, cell.width()));
            x += table.widths[c];
        }
        y += table.rowHeight;
    };
    drawRow(header);
    QColor ruleColour = text;
    ruleColour.setAlphaF(0.25f);
    painter.fillRect(QRectF(at.x(), y, table.width(), table.rule), ruleColour);
    y += table.rule;
    for (qsizetype r = from; r < to && r < rows.size(); ++r)
        drawRow(rows[r]);
    painter.restore();
    return y;
}

QByteArray png(const Picture &picture, const ProfileLook &look, QSizeF plotSize,
               const QStringList &header, const QList<QStringList> &rows)
{
    const QFontMetricsF metrics(look.font, look.device);
    const TableMetrics table = measureTable(metrics, header, rows, look.unit);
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
        picture(painter, QRectF(QPointF(0, 0), plotSize), look);
        drawTable(painter, QPointF(plotSize.width() + margin, margin), table, header, rows, 0,
                  rows.size(), look);
    }
    // A document shows it at its size on a 96-dpi screen.
    image.setDotsPerMeterX(int(std::lround(2 * 96 * InchesPerMetre)));
    image.setDotsPerMeterY(int(std::lround(2 * 96 * InchesPerMetre)));
    return pngBytes(image);
}

QByteArray pdf(const Picture &picture, const QString &title, const ProfileLook &look,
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
    ProfileLook paper = look;
    paper.palette = QPalette(Qt::white);
    paper.palette.setColor(QPalette::Base, Qt::white);
    paper.palette.setColor(QPalette::Text, Qt::black);
    paper.unit = writer.resolution() / 96.0;
    paper.font.setPointSizeF(9);
    paper.device = &writer;
    ProfileLook tableLook = paper;
    tableLook.font.setPointSizeF(8);

    QPainter painter(&writer);
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const double gap = 8 * paper.unit;
    // The table as wide as its cells, the plot the rest, but never less than
    // half the page.
    const TableMetrics table = measureTable(QFontMetricsF(tableLook.font, &writer), header, rows,
                                            paper.unit, page.width() / 2 - gap);
    const QRectF plot(page.topLeft(), QSizeF(page.width() - table.width() - gap, page.height()));
    picture(painter, plot, paper);

    // As many rows as fit below the header on each page, the header again on the next.
    double left = plot.right() + gap;
    const double top = page.top() + gap;
    const qsizetype perPage = std::max<qsizetype>(
        1, qsizetype((page.bottom() - top - table.heightOf(0)) / table.rowHeight));
    for (qsizetype from = 0;;) {
        const qsizetype to = std::min(rows.size(), from + perPage);
        drawTable(painter, QPointF(left, top), table, header, rows, from, to, tableLook);
        from = to;
        if (from >= rows.size())
            break;
        if (!writer.newPage())
            return {};
        left = page.left();
    }
    if (!painter.end())
        return {};
    return bytes;
}

SaveDialog::SaveDialog(QWidget *parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters(ProfileExport::nameFilters());
    // The dialog completes a bare name with the chosen type's suffix before
    // it looks for a file of that name, so it asks before replacing it.
    setDefaultSuffix(suffixOf(Format::Png));
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString &filter) { setDefaultSuffix(suffixOf(formatOf(filter))); });
}

void SaveDialog::accept()
{
    // A name with a suffix of another type gets the chosen one added in the
    // name field, where Qt's dialog then checks it. A native dialog has
    // checked its own name already: that is the one written.
    auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QStringList chosen = selectedFiles();
    if (name && name->isVisible() && chosen.size() == 1 && !QFileInfo(chosen[0]).isDir())
        name->setText(withSuffix(name->text(), formatOf(selectedNameFilter())));
    QFileDialog::accept();
}

} // namespace ProfileExport
