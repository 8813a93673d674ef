#pragma once

#include "DevicePixels.h"
#include "FinishedRun.h"
#include "PagePicture.h"
#include "PlotLegend.h"
#include "PressureBulb.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

// The pressure bulb as a picture: the section through the centre of the
// footing at one scale both ways, the footing and its load at the top, the
// isobars of the exact elastic qz/q labelled with their values (the 0.1 one
// stronger, as the depth of influence), a legend telling those values from
// the run's labels below. The frame, the axes, the run's
// depths on the centre line and the range below 2·B are the framework's
// (PagePicture). The same picture goes to the screen, to a PNG and to a PDF
// page.
class BulbPicture : public PagePicture
{
public:
    // What is drawn of a run: the section's extent and its isobars, worked
    // out once for a run and kept while it is shown.
    struct Section
    {
        double B = 10;         // m
        double halfWidth = 15; // m either side of the centre line, at least 1.5·B
        double depth = 30;     // m below the base: 3·B, or the deepest drawn depth up to 10·B
        PressureBulb::Section isobars;
    };
    static std::shared_ptr<const Section> sectionOf(const FinishedRun &run);
    // Only the extent of the section a run shows, without its isobars.
    static Section extentOf(const FinishedRun &run);
    // What a screen reader is told: for each isobar the depth where it
    // crosses the centre line and its widest half-width, in metres with two
    // decimals.
    static QString description(const Section &section, const NumberSymbols &symbols);

    // The section of `run` laid out inside `bounds`, the labels of the
    // depths in `labelledFirst` (indexes in run.depths) placed before others.
    static std::shared_ptr<const BulbPicture> laidOut(const QRectF &bounds, const FinishedRun &run,
                                                      std::shared_ptr<const Section> section,
                                                      const PlotLook &look,
                                                      const std::vector<int> &labelledFirst = {});

    // The same number of pixels to a metre across and down.
    double pixelsPerMetre() const { return m_pixelsPerMetre; }
    // A point of the section (x across from the centre line, z down from the
    // base, in metres) in pixels, unmirrored.
    QPointF pixel(double x, double z) const;

    // Each isobar's value label as drawn, mirrored right to left; an empty
    // box where it found no room.
    struct IsobarLabel
    {
        double value = 0;
        QString text;
        QRectF box;
    };
    std::vector<IsobarLabel> isobarLabels() const;

protected:
    void drawContent(const Canvas &canvas, const PlotLook &look) const override;
    void drawOverMarks(const Canvas &canvas, const PlotLook &look) const override;

private:
    BulbPicture(const QRectF &bounds, const FinishedRun &run,
                std::shared_ptr<const Section> section, const PlotLook &look,
                const std::vector<int> &labelledFirst);
    QRectF footing(const DevicePixels &pixels) const;
    void layOutLegend(const QRectF &bounds, const FinishedRun &run, const PlotLook &look);
    // The frame and axes with the plot's foot at `foot`; returns how far the
    // numbers across reach beyond the frame's sides.
    double layOutAxes(const QRectF &bounds, const PlotLook &look, double foot);
    void labelIsobars(const PlotLook &look);
    void drawIsobars(QPainter &painter, const PlotLook &look, const DevicePixels &pixels) const;
    void drawFooting(const Canvas &canvas) const;

    std::shared_ptr<const Section> m_section;
    double m_pixelsPerMetre = 1;
    double m_footing = 0;                    // the bar's height above the base
    double m_arrows = 0;                     // the load arrows' length above the bar
    std::vector<IsobarLabel> m_isobarLabels; // unmirrored
    PlotLegend m_legend;
};
