#pragma once

#include "BulbDrawing.h"
#include "ProfileDrawing.h"
#include "ProfilePlot.h"

#include <QWidget>
#include <memory>

// The pressure bulb page of the profile window: the section below the
// footing for the run it is given, worked out when it is first drawn.
class BulbView : public QWidget
{
    Q_OBJECT

public:
    explicit BulbView(QWidget *parent = nullptr);

    void setRun(const ProfileRun &run);
    const ProfileRun &run() const { return m_run; }
    void setHighlighted(const std::vector<int> &depths);
    // The section of the current run, worked out now if it was not yet.
    const BulbDrawing::Section &section() const;
    // Whether the section has been worked out (it is not before it is shown).
    bool hasSection() const { return m_section != nullptr; }
    // How this view draws: its palette, font, region and pixel unit.
    ProfileLook look() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void describe();

    ProfileRun m_run;
    std::vector<int> m_highlighted;
    mutable std::shared_ptr<const BulbDrawing::Section> m_section;
};
