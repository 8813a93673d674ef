#include "ProfileView.h"

#include "NumberPatterns.h"
#include "PlotPainting.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ProfileView::ProfileView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileView"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Profile of qz against depth"));
    describe();
}

void ProfileView::setRun(const ProfileRun &run)
{
    m_run = run;
    m_placement.reset();
    m_highlighted.clear();
    describe();
    update();
}

void ProfileView::setHighlighted(const std::vector<int> &depths)
{
    if (depths == m_highlighted)
        return;
    m_highlighted = depths;
    update();
}

int ProfileView::depthAt(QPointF at) const
{
    // Within a few pixels of the disc, the nearest one; of equal depths, which
    // share a disc, the first.
    const double reach = 8 * look().unit;
    int nearest = -1;
    double best = reach * reach;
    const ProfileLook how = look();
    for (const ProfileDrawing::PointAt &point :
         ProfileDrawing::pointsIn(placement(how), m_run, how)) {
        const QPointF d = point.centre - at;
        const double squared = QPointF::dotProduct(d, d);
        if (squared < best) {
            best = squared;
            nearest = point.depth;
        }
    }
    return nearest;
}

void ProfileView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const int depth = depthAt(event->position()); depth >= 0)
            emit depthClicked(depth);
    }
    QWidget::mousePressEvent(event);
}

ProfileLook ProfileView::look() const
{
    return PlotPainting::lookOf(*this);
}

ProfilePlot::Mapping ProfileView::mapping() const
{
    return ProfileDrawing::mappingIn(placement(look()));
}

const ProfileDrawing::Placement &ProfileView::placement(const ProfileLook &look) const
{
    const PlacedFor now{size(),    look.font,           locale(),
                        look.unit, devicePixelRatioF(), look.direction};
    if (!m_placement || !(now == m_placedFor)) {
        m_placement = ProfileDrawing::placementOf(QRectF(rect()), m_run, look);
        m_placedFor = now;
    }
    return *m_placement;
}

QSize ProfileView::minimumSizeHint() const
{
    return PlotPainting::minimumSizeOf(*this);
}

QSize ProfileView::sizeHint() const
{
    return PlotPainting::preferredSizeOf(*this);
}

void ProfileView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ProfileLook how = look();
    ProfileDrawing::draw(painter, placement(how), m_run, how, m_highlighted);
    PlotPainting::drawFocus(painter, *this);
}

void ProfileView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange) {
        describe();
        update();
    }
    QWidget::changeEvent(event);
}

void ProfileView::describe()
{
    const NumberSymbols symbols = NumberSymbols::of(locale());
    QStringList depths;
    for (const ProfileDepth &depth : m_run.depths) {
        QString said = QStringLiteral("z %1 m: qz %2 kN/m²")
                           .arg(depth.row.depthText.trimmed(),
                                formatNumber(depth.row.qz, NumberPattern::Fixed2, symbols));
        if (depth.place == ProfileDepth::Place::NotPositive)
            said += QStringLiteral(" (not drawn)");
        else if (depth.place == ProfileDepth::Place::BelowPlot)
            said += QStringLiteral(" (off the plot)");
        depths << said;
    }
    QString curves = QStringLiteral(
        "Dravik's qz and the exact elastic solution against depth; below 2·B the method is "
        "not for use.");
    // Where the footing's load fades out, as borings and settlements are taken to reach.
    QStringList influence;
    for (const ProfileDrawing::Influence &depth : ProfileDrawing::influenceIn(m_run))
        influence << QStringLiteral("%1 % of q at %2 m")
                         .arg(ProfileDrawing::axisNumber(depth.fraction * 100, symbols),
                              formatNumber(depth.z, NumberPattern::Fixed2, symbols));
    curves += QStringLiteral(" Depth of influence, where the exact elastic qz falls to: ") +
              influence.join(QStringLiteral(", ")) + u'.';
    setAccessibleDescription(depths.isEmpty() ? curves + QStringLiteral(" No run yet.")
                                              : curves + QStringLiteral(" The last run: ") +
                                                    depths.join(QStringLiteral("; ")) + u'.');
}
