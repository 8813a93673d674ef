#include "BulbView.h"

#include "NumberSymbols.h"

BulbView::BulbView(QWidget *parent) : PlotView(parent)
{
    setObjectName(QStringLiteral("BulbView"));
    setAccessibleName(QStringLiteral("Pressure bulb below the footing"));
    describe();
}

void BulbView::runChanging(const FinishedRun &run)
{
    // The isobars stay while the section they were traced in stays.
    if (m_section) {
        const BulbPicture::Section extent = BulbPicture::extentOf(run);
        if (extent.B != m_section->B || extent.halfWidth != m_section->halfWidth ||
            extent.depth != m_section->depth)
            m_section.reset();
    }
}

const BulbPicture::Section &BulbView::section() const
{
    if (!m_section)
        m_section = BulbPicture::sectionOf(run());
    return *m_section;
}

std::shared_ptr<const PagePicture> BulbView::laidOut(const QRectF &bounds, const PlotLook &look,
                                                     const std::vector<int> &labelledFirst) const
{
    return pictureIn(bounds, look, labelledFirst);
}

std::shared_ptr<const BulbPicture> BulbView::pictureIn(const QRectF &bounds, const PlotLook &look,
                                                       const std::vector<int> &labelledFirst) const
{
    section();
    return BulbPicture::laidOut(bounds, run(), m_section, look, labelledFirst);
}

PlotView::Names BulbView::names() const
{
    return {QStringLiteral("Pressure Bulb"), QStringLiteral("Save Pressure Bulb As"),
            QStringLiteral("bulb.png"), QStringLiteral("pressure bulb")};
}

void BulbView::showEvent(QShowEvent *event)
{
    // Shown, it is about to be drawn: the isobars are worked out now, and a
    // screen reader is told where they lie.
    describe();
    PlotView::showEvent(event);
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
    setAccessibleDescription(BulbPicture::description(section(), NumberSymbols::of(locale())));
}

QSize BulbView::minimumSizeHint() const
{
    return PlotView::minimumSizeHint() + QSize(0, 3 * fontMetrics().lineSpacing());
}
