#include "PagePicture.h"

#include "Canvas.h"

#include <QFontMetricsF>

PagePicture::PagePicture(const QRectF &bounds, const PlotLook &look)
    : m_bounds(bounds), m_rightToLeft(look.direction == Qt::RightToLeft)
{
}

void PagePicture::markUnusableFrom(double y, const PlotLook &look)
{
    m_unusableFrom = y;
    m_marks.nameShading(y, QFontMetricsF(look.font, look.device));
}

void PagePicture::draw(QPainter &painter, const PlotLook &look,
                       const std::vector<int> &highlighted) const
{
    // Straight lines on whole pixels, crisp without smoothing; curves,
    // arrows and the points are smoothed.
    const Canvas canvas(painter, m_bounds, look);
    drawFrameAndAxes(canvas, m_frame, m_axes, m_unusableFrom);
    drawContent(canvas, look);
    // The run's depths, whole even on the plot's edge, each with its qz as
    // Output.txt writes it, beside it or aside with a leader line, on a
    // patch of the background so that no line crosses it.
    painter.setRenderHint(QPainter::Antialiasing);
    m_marks.drawPoints(canvas, highlighted);
    painter.setRenderHint(QPainter::Antialiasing, false);
    m_marks.drawLabels(canvas);
    drawOverMarks(canvas, look);
}
