/*
 * Base widget for the profile window's pages. setRun hands the new run to the subclass, drops the
 * cached picture and selection, and has the subclass describe the page. picture() lays the page
 * out through the subclass's laidOut and reuses it until its size, font, locale, unit, pixel
 * ratio, direction or selection change. Clicks are mapped back to depths through that picture's
 * points.
 */
#include "PlotView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

PlotView::PlotView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PlotView::setRun(const FinishedRun &run)
{
    // runChanging sees the new run while m_run still holds the old one.
    runChanging(run);
    m_run = run;
    m_picture.reset();
    // Selected indexes belong to the old run, so they are cleared rather than carried over.
    m_highlighted.clear();
    describe();
    update();
}

void PlotView::setHighlighted(const std::vector<int> &depths)
{
    // An unchanged selection skips the repaint.
    if (depths == m_highlighted)
        return;
    m_highlighted = depths;
    update();
}

int PlotView::depthAt(QPointF at) const
{
    // Within a few pixels of the disc, the nearest one; of equal depths, which
    // share a disc, the first.
    const double reach = 8 * look().unit;
    int nearest = -1;
    // Squared distances are compared, so no square root is needed. At unit 1, only points within 8
    // pixels can match.
    double best = reach * reach;
    for (const PointAt &point : picture().points()) {
        const QPointF d = point.centre - at;
        const double squared = QPointF::dotProduct(d, d);
        if (squared < best) {
            best = squared;
            nearest = point.depth;
        }
    }
    return nearest;
}

PlotLook PlotView::look() const
{
    // Fonts follow the font dpi as the main window's do.
    return {palette(), font(),           NumberSymbols::of(locale()), logicalDpiY() / 96.0,
            this,      layoutDirection()};
}

const PagePicture &PlotView::picture() const
{
    const PlotLook how = look();
    const LaidOutFor now{size(),        how.font,     locale(), how.unit, devicePixelRatioF(),
                         how.direction, m_highlighted};
    // The selection is part of the key because laidOut places those labels first. The palette is
    // not part of the key; draw gets the current look on every paint.
    if (!m_picture || !(now == m_laidOutFor)) {
        m_picture = laidOut(QRectF(rect()), how, m_highlighted);
        m_laidOutFor = now;
    }
    return *m_picture;
}

QSize PlotView::minimumSizeHint() const
{
    // Room for a page's title, a few numbers on each axis and more.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(QLatin1Char('0')) * 36, metrics.lineSpacing() * 16);
}

QSize PlotView::sizeHint() const
{
    const double unit = logicalDpiY() / 96.0;
    return QSize(int(520 * unit), int(440 * unit));
}

void PlotView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Only a left click on a point emits, and every press still goes on to QWidget.
        if (const int depth = depthAt(event->position()); depth >= 0)
            emit depthClicked(depth);
    }
    QWidget::mousePressEvent(event);
}

void PlotView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    picture().draw(painter, look(), m_highlighted);
    // The ring a view with the focus draws inside its edge.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PlotView::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LocaleChange:
        // A locale change alters the screen reader's description, so describe runs again. The
        // other changes only repaint, and picture() lays the page out anew where its key changed.
        describe();
        update();
        break;
    case QEvent::LayoutDirectionChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
