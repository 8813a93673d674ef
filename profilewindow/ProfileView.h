#pragma once

#include "ProfileDrawing.h"
#include "ProfilePlot.h"

#include <QWidget>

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

    ProfileRun m_run;
    std::vector<int> m_highlighted;
};
