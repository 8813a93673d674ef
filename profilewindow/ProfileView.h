#pragma once

#include "ProfileDrawing.h"
#include "ProfilePlot.h"

#include <QLocale>
#include <QWidget>
#include <memory>

// The plot of the profile window: it draws the run it is given, in the
// window's theme, font and region, and tells a screen reader what it shows.
class ProfileView : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileView(QWidget *parent = nullptr);

    void setRun(const ProfileRun &run);
    const ProfileRun &run() const { return m_run; }
    // Depths (indexes in run().depths) drawn as selected, as the table's
    // selected rows are.
    void setHighlighted(const std::vector<int> &depths);
    const std::vector<int> &highlighted() const { return m_highlighted; }
    // The depth whose point is at `at` (the view's pixels), or -1.
    int depthAt(QPointF at) const;
    // How this view draws: its palette, font, region and pixel unit.
    ProfileLook look() const;
    // Where values land in the view, in its own pixels.
    ProfilePlot::Mapping mapping() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // A click on a depth's point.
    void depthClicked(int depth);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void describe();
    // Where everything goes at the view's size, run and look, worked out
    // again only when one of them changes.
    const ProfileDrawing::Placement &placement(const ProfileLook &look) const;

    ProfileRun m_run;
    std::vector<int> m_highlighted;
    struct PlacedFor
    {
        QSize size;
        QFont font;
        QLocale locale;
        double unit = 0;
        double pixelRatio = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const PlacedFor &) const = default;
    };
    mutable PlacedFor m_placedFor;
    mutable std::shared_ptr<const ProfileDrawing::Placement> m_placement;
};
