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
    // How this view draws: its palette, font, region and pixel unit.
    ProfileLook look() const;
    // Where values land in the view, in its own pixels.
    ProfilePlot::Mapping mapping() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void describe();

    ProfileRun m_run;
};
