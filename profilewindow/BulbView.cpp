#include "BulbView.h"

#include "NumberSymbols.h"
#include "PlotPainting.h"

#include <QEvent>
#include <QPainter>

BulbView::BulbView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BulbView"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Pressure bulb below the footing"));
    describe();
}

void BulbView::setRun(const ProfileRun &run)
{
    m_run = run;
    m_highlighted.clear();
    // The isobars stay while the section they were traced in stays.
    if (m_section) {
        const BulbDrawing::Section extent = BulbDrawing::extentOf(run);
        if (extent.B != m_section->B || extent.halfWidth != m_section->halfWidth ||
            extent.depth != m_section->depth)
            m_section.reset();
    }
    describe();
    update();
}

void BulbView::setHighlighted(const std::vector<int> &depths)
{
    if (depths == m_highlighted)
        return;
    m_highlighted = depths;
    update();
}

const BulbDrawing::Section &BulbView::section() const
{
    if (!m_section)
        m_section = BulbDrawing::sectionOf(m_run);
    return *m_section;
}

ProfileLook BulbView::look() const
{
    return PlotPainting::lookOf(*this);
}

QSize BulbView::minimumSizeHint() const
{
    return PlotPainting::minimumSizeOf(*this);
}

QSize BulbView::sizeHint() const
{
    return PlotPainting::preferredSizeOf(*this);
}

void BulbView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ProfileLook how = look();
    BulbDrawing::draw(painter, QRectF(rect()), m_run, section(), how, m_highlighted);
    PlotPainting::drawFocus(painter, *this);
}

void BulbView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange) {
        describe();
        update();
    } else if (event->type() == QEvent::LayoutDirectionChange ||
               event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void BulbView::showEvent(QShowEvent *event)
{
    // Shown, it is about to be drawn: the isobars are worked out now, and a
    // screen reader is told where they lie.
    describe();
    QWidget::showEvent(event);
}

void BulbView::describe()
{
    // Before it is shown nothing is worked out, and a reader hears only
    // what the page is; once shown, where each isobar lies.
    if (!isVisible() && !m_section) {
        setAccessibleDescription(
            QStringLiteral("The isobars of the exact elastic qz/q below the footing."));
        return;
    }
    setAccessibleDescription(BulbDrawing::description(section(), NumberSymbols::of(locale())));
}
