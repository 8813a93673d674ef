#pragma once

#include "NumberSymbols.h"
#include "ProfilePlot.h"

#include <QFont>
#include <QPalette>
#include <QPolygonF>
#include <QRectF>
#include <memory>
#include <vector>

class QPainter;

// The profile as a picture: title, axes with their numbers, the range where
// the method is not to be used, both curves, the depths of influence, the
// run's depths and a legend.
// The same drawing goes to the screen, to a PNG and to a PDF page.
struct ProfileLook
{
    QPalette palette;
    QFont font;
    NumberSymbols symbols;
    double unit = 1; // one pixel of a 96-dpi screen, in the device's units
    // What the text is measured for: fonts in points grow with its dots per inch.
    const QPaintDevice *device = nullptr;
    // Right to left, the picture is mirrored; its texts still read in order.
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

namespace ProfileDrawing {

// Where values land inside `bounds`: the plot's own rectangle and its ranges.
ProfilePlot::Mapping mappingIn(const QRectF &bounds, const ProfileRun &run,
                               const ProfileLook &look);
// The curves' colours, which follow the theme's lightness.
QColor methodColour(const QPalette &palette);
QColor elasticColour(const QPalette &palette);
// A number as the axes and the title show it: whole where it is whole,
// otherwise with two decimals, in the region's digits and signs.
QString axisNumber(double value, const NumberSymbols &symbols);

// Where each drawn depth's point lands inside `bounds`: its index in
// run.depths and its centre.
struct PointAt
{
    int depth = 0;
    QPointF centre;
};
std::vector<PointAt> pointsIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look);

// Each drawn depth's qz label that found room, as draw() writes it inside
// `bounds`: its index in run.depths, its text and its box (mirrored right to
// left).
struct LabelAt
{
    int depth = 0;
    QString text;
    QRectF box;
    QFont font; // the plot's, or smaller where labels crowd
    // The line joining a label set aside to its point, from the edge of the
    // point's disc; empty beside it.
    QPolygonF leader;
};
std::vector<LabelAt> labelsIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look);

// The depths where the exact elastic qz falls to 20 % and 10 % of q, as
// the plot marks them.
struct Influence
{
    double fraction = 0;
    double z = 0; // m below the base
};
std::vector<Influence> influenceIn(const ProfileRun &run);

// `highlighted` names depths (indexes in run.depths) drawn as selected.
void draw(QPainter &painter, const QRectF &bounds, const ProfileRun &run, const ProfileLook &look,
          const std::vector<int> &highlighted = {});

// Where everything goes for one bounds, run and look: measured once, and
// kept by a view for its paints and clicks while none of the three changes.
struct Placement;
std::shared_ptr<const Placement> placementOf(const QRectF &bounds, const ProfileRun &run,
                                             const ProfileLook &look);
ProfilePlot::Mapping mappingIn(const Placement &placement);
std::vector<PointAt> pointsIn(const Placement &placement, const ProfileRun &run,
                              const ProfileLook &look);
std::vector<LabelAt> labelsIn(const Placement &placement, const ProfileLook &look);
void draw(QPainter &painter, const Placement &placement, const ProfileRun &run,
          const ProfileLook &look, const std::vector<int> &highlighted = {});

} // namespace ProfileDrawing
