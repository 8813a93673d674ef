#include "BulbView.h"

#include "NumberSymbols.h"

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
    // Drawn as the profile is: the view's fonts follow the font dpi.
    return {palette(), font(),           NumberSymbols::of(locale()), logicalDpiY() / 96.0,
            this,      layoutDirection()};
}

QSize BulbView::minimumSizeHint() const
{
    // Room for the title's words and a few numbers on each axis.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(QLatin1Char('0')) * 36, metrics.lineSpacing() * 16);
}

QSize BulbView::sizeHint() const
{
    const double unit = logicalDpiY() / 96.0;
    return QSize(int(520 * unit), int(440 * unit));
}

void BulbView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ProfileLook how = look();
    BulbDrawing::draw(painter, QRectF(rect()), m_run, section(), how, m_highlighted);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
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
