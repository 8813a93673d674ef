#include "WholePixelText.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

void drawOnWholePixels(QPainter &painter, const QRectF &box, Qt::Alignment align,
                       const QString &words)
{
    // One line: a break pasted into a depth is a space here.
    QString line = words;
    for (QChar &c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    QTextLayout layout(line, painter.font(), painter.device());
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto); // a number reads in its own order
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine laid = layout.createLine();
    layout.endLayout();
    if (!laid.isValid())
        return;
    // Lined up by the glyphs' advances, as item views line up their cells,
    // not by a last glyph's overhang.
    const double width = laid.horizontalAdvance();
    double x = box.left();
    if (align & Qt::AlignRight)
        x = box.right() - width;
    else if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    double y = box.top();
    if (align & Qt::AlignBottom)
        y = box.bottom() - laid.height();
    else if (align & Qt::AlignVCenter)
        y = box.top() + (box.height() - laid.height()) / 2;
    const QPointF origin(x, y); // the runs are placed on the line's baseline
    // Pixels only where they are drawn (not on a PDF page), and only where the
    // page stands upright and unturned are they the page's columns.
    const QTransform device = painter.deviceTransform();
    const bool upright =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
        device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
    for (QGlyphRun run : laid.glyphRuns()) {
        QList<QPointF> at = run.positions();
        for (QPointF &p : at) {
            p += origin;
            if (upright)
                p = QPointF(
                    (std::round(device.m11() * p.x() + device.dx()) - device.dx()) / device.m11(),
                    (std::round(device.m22() * p.y() + device.dy()) - device.dy()) / device.m22());
        }
        run.setPositions(at);
        painter.drawGlyphRun(QPointF(), run);
    }
}
