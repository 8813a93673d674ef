/*
 * A widget that holds one profile run and draws it through ProfileDrawing, using a look built from
 * its own palette, font, locale number symbols and dpi. It also keeps an accessible description
 * that lists each depth. setRun stores the run, rebuilds the description and schedules a repaint.
 * A locale change rebuilds only the description, so its numbers follow the new symbols. mapping
 * uses the same rectangle and look as painting, so the positions it reports match what is drawn.
 */
#include "ProfileView.h"

#include "NumberPatterns.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

ProfileView::ProfileView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileView"));
    // Strong focus lets the plot take focus by Tab or click, and paintEvent then marks that focus
    // with a frame.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Profile of qz against depth"));
    setMinimumSize(320, 240);
    // Runs before any run is set, so the empty run already reads as "No run yet".
    describe();
}

void ProfileView::setRun(const ProfileRun &run)
{
    m_run = run;
    describe();
    update();
}

ProfileLook ProfileView::look() const
{
    // The plot's own fonts follow the font dpi as the main window's do.
    return {palette(), font(), NumberSymbols::of(locale()), logicalDpiY() / 96.0, this};
}

ProfilePlot::Mapping ProfileView::mapping() const
{
    return ProfileDrawing::mappingIn(QRectF(rect()), m_run, look());
}

QSize ProfileView::sizeHint() const
{
    const double unit = logicalDpiY() / 96.0;
    // At 96 dpi the unit is 1 and the hint is 520×440; at 144 dpi the unit is 1.5 and the hint is
    // 780×660.
    return QSize(int(520 * unit), int(440 * unit));
}

void ProfileView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ProfileDrawing::draw(painter, QRectF(rect()), m_run, look());
    // The focus frame is drawn after the plot so it lies on top; the 1-pixel inset keeps the
    // 2-pixel pen inside the widget.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ProfileView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        describe();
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
        // Depths that are not drawn are still listed and flagged, so the description accounts for
        // every row of the run.
        if (depth.place == ProfileDepth::Place::NotPositive)
            said += QStringLiteral(" (not drawn)");
        else if (depth.place == ProfileDepth::Place::BelowPlot)
            said += QStringLiteral(" (off the plot)");
        depths << said;
    }
    const QString curves = QStringLiteral(
        "Dravik's qz and the exact elastic solution against depth; below 2·B the method is "
        "not for use.");
    setAccessibleDescription(depths.isEmpty() ? curves + QStringLiteral(" No run yet.")
                                              : curves + QStringLiteral(" The last run: ") +
                                                    depths.join(QStringLiteral("; ")) + u'.');
}
