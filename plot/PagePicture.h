#pragma once

#include "Mirror.h"
#include "PlotFrame.h"
#include "PlotLook.h"
#include "RunMarks.h"

#include <QRectF>
#include <optional>
#include <vector>

class Canvas;
class QPainter;

// A page laid out for one bounds, run and look: measured once, then drawn
// as often as asked (a view keeps it for its paints and clicks while none of
// the three changes). The framework's part, the frame, the axes, the range
// below 2·B and the run's marks, is here; each page lays out and draws its
// own content between them.
class PagePicture
{
public:
    virtual ~PagePicture() = default;
    PagePicture(const PagePicture &) = delete;
    PagePicture &operator=(const PagePicture &) = delete;

    // The frame and the axes, the page's content, the run's discs and
    // labels over it, then what the page writes over those. `highlighted`
    // names depths (indexes in run.depths) drawn as selected. The palette may
    // be newer than the layout: a theme changes no place.
    void draw(QPainter &painter, const PlotLook &look,
              const std::vector<int> &highlighted = {}) const;

    const PlotFrame &frame() const { return m_frame; }
    // The run's points and labels where they are drawn, mirrored right to left.
    std::vector<PointAt> points() const { return m_marks.points(mirror()); }
    std::vector<LabelAt> labels() const { return m_marks.labels(mirror()); }
    QRectF shadingName() const { return m_marks.shadingName(mirror()); }

protected:
    PagePicture(const QRectF &bounds, const PlotLook &look);
    Mirror mirror() const { return Mirror(m_bounds, m_rightToLeft); }
    // Below 2·B the method is not to be used: the plot from `y` (a pixel
    // down) is shaded, and named at its foot where the name has room.
    void markUnusableFrom(double y, const PlotLook &look);

    // The page's own lines, under the run's marks.
    virtual void drawContent(const Canvas &canvas, const PlotLook &look) const = 0;
    // The page's own texts over the run's marks.
    virtual void drawOverMarks(const Canvas &canvas, const PlotLook &look) const = 0;

    QRectF m_bounds;
    bool m_rightToLeft = false;
    PlotFrame m_frame;
    PlotAxes m_axes;
    RunMarks m_marks;
    std::optional<double> m_unusableFrom;
};
