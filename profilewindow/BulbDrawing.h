#pragma once

#include "PressureBulb.h"
#include "ProfileDrawing.h"
#include "ProfilePlot.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

// The pressure bulb as a picture: the section through the centre of the
// footing at one scale both ways, the footing and its load at the top, the
// isobars of the exact elastic qz/q labelled with their values (the 0.1 one
// stronger, as the depth of influence), the run's depths on the centre line
// with their qz, and the range below 2·B shaded as on the profile. The same
// drawing goes to the screen, to a PNG and to a PDF page.
namespace BulbDrawing {

// What is drawn of a run: the section's extent and its isobars, worked out
// once for a run and kept while it is shown.
struct Section
{
    double B = 10;         // m
    double halfWidth = 15; // m either side of the centre line, at least 1.5·B
    double depth = 30;     // m below the base: 3·B, or the deepest drawn depth up to 10·B
    PressureBulb::Section isobars;
};
std::shared_ptr<const Section> sectionOf(const ProfileRun &run);
// Only the extent of the section a run shows, without its isobars.
Section extentOf(const ProfileRun &run);

// Where the section lands inside `bounds`: its frame in the look's pixels,
// the same number of pixels to a metre across and down.
struct Frame
{
    QRectF rect; // x from -halfWidth to +halfWidth, z from 0 to depth
    double pixelsPerMetre = 1;
    QPointF pixel(double x, double z) const; // unmirrored
};
Frame frameIn(const QRectF &bounds, const Section &section, const ProfileLook &look);

// Each isobar's value label as draw() writes it inside `bounds`.
struct IsobarLabel
{
    double value = 0;
    QString text;
    QRectF box;
};
std::vector<IsobarLabel> isobarLabelsIn(const QRectF &bounds, const ProfileRun &run,
                                        const Section &section, const ProfileLook &look);

// The run's drawn depths on the centre line and their qz labels as draw()
// places them inside `bounds` (mirrored right to left), with the discs' radius.
std::vector<ProfileDrawing::PointAt> pointsIn(const QRectF &bounds, const ProfileRun &run,
                                              const Section &section, const ProfileLook &look);
std::vector<ProfileDrawing::LabelAt> labelsIn(const QRectF &bounds, const ProfileRun &run,
                                              const Section &section, const ProfileLook &look);
double discRadius(const ProfileLook &look);

// What a screen reader is told: for each isobar the depth where it crosses
// the centre line and its widest half-width, in metres with two decimals.
QString description(const Section &section, const NumberSymbols &symbols);

void draw(QPainter &painter, const QRectF &bounds, const ProfileRun &run, const Section &section,
          const ProfileLook &look, const std::vector<int> &highlighted = {});

} // namespace BulbDrawing
