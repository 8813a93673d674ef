#pragma once

#include "Mirror.h"
#include "PlotFrame.h"
#include "PlotLook.h"
#include "RunMarks.h"

#include <QRectF>
#include <vector>

class QPainter;

// A page laid out for one bounds, run and look: measured once, then drawn
// as often as asked (a view keeps it for its paints and clicks while none of
// the three changes). The framework's part, the frame and the run's marks,
// is here; each page adds its own content.
class PagePicture
{
public:
    virtual ~PagePicture() = default;

    // `highlighted` names depths (indexes in run.depths) drawn as selected.
    // The palette may be newer than the layout: a theme changes no place.
    virtual void draw(QPainter &painter, const PlotLook &look,
                      const std::vector<int> &highlighted = {}) const = 0;

    const QRectF &bounds() const { return m_bounds; }
    const PlotFrame &frame() const { return m_frame; }
    // The run's points and labels where they are drawn, mirrored right to left.
    std::vector<PointAt> points() const { return m_marks.points(mirror()); }
    std::vector<LabelAt> labels() const { return m_marks.labels(mirror()); }

protected:
    PagePicture(const QRectF &bounds, const PlotLook &look)
        : m_bounds(bounds), m_rightToLeft(look.direction == Qt::RightToLeft)
    {
    }
    Mirror mirror() const { return Mirror(m_bounds, m_rightToLeft); }

    QRectF m_bounds;
    bool m_rightToLeft = false;
    PlotFrame m_frame;
    RunMarks m_marks;
};
