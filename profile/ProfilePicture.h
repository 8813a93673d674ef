#pragma once

#include "FinishedRun.h"
#include "PagePicture.h"
#include "PlotLegend.h"
#include "ProfilePlot.h"

#include <QPolygonF>
#include <QStringList>
#include <memory>
#include <vector>

// The profile as a picture: qz against depth, Dravik's method solid and the
// exact elastic solution dashed, the depths of influence dotted, a legend
// naming the three below the plot. The frame, the axes and the run's marks
// are the framework's (PagePicture). The same picture goes to the screen, to
// a PNG and to a PDF page.
class ProfilePicture : public PagePicture
{
public:
    // The profile of `run` laid out inside `bounds`, the labels of the
    // depths in `labelledFirst` (indexes in run.depths) placed before others.
    static std::shared_ptr<const ProfilePicture>
    laidOut(const QRectF &bounds, const FinishedRun &run, const PlotLook &look,
            const std::vector<int> &labelledFirst = {});

    // Where values land in the plot, unmirrored.
    ProfilePlot::Mapping mapping() const;

    // The depths where the exact elastic qz under a footing of side B falls
    // to 20 % and 10 % of q, as the profile marks them.
    struct Influence
    {
        double fraction = 0;
        double z = 0; // m below the base
    };
    static std::vector<Influence> influenceOf(double B);

protected:
    void drawContent(const Canvas &canvas, const PlotLook &look) const override;
    void drawOverMarks(const Canvas &canvas, const PlotLook &look) const override;

private:
    ProfilePicture(const QRectF &bounds, const FinishedRun &run, const PlotLook &look,
                   const std::vector<int> &labelledFirst);
    void layOutAxes(const QRectF &bounds, const FinishedRun &run, const PlotLook &look,
                    double bottom);
    void markInfluence(const PlotLook &look);
    void traceCurves(const PlotLook &look);
    void drawCurves(QPainter &painter, const PlotLook &look) const;

    struct InfluenceMark
    {
        Influence depth;
        QRectF box; // its tag on the line; empty where none fits
        QString text;
    };

    double m_q = 100;
    double m_B = 10;
    AxisRange m_pressure;
    AxisRange m_depth;
    PlotLegend m_legend;
    std::vector<InfluenceMark> m_influence;
    QPolygonF m_elastic; // the curves in pixels, traced once
    QPolygonF m_method;
};
