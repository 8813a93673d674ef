#pragma once

#include <QPointF>
#include <optional>
#include <vector>

// The pressure bulb as numbers: qz/q in the vertical section through the
// centre of a uniformly loaded B x B square, parallel to a side, with x across
// (m, 0 under the centre) and z down from the base (m), and its isobars as
// lines (the depth under the centre where it falls to a value is
// exactCentreDepth, beside the elastic solution). No widget here.

namespace PressureBulb {

// qz/q at (x, z) of the section, from Newmark's corner rectangles: 1 under
// the footing, 1/2 under its edge and 0 beyond it at the base (z = 0); 0
// above the base (z < 0), infinitely deep or infinitely far across. NaN only
// where x or z is NaN or B is not a positive finite size.
double sectionFactor(double B, double x, double z);

// The cells the isobars are traced on, over one half of the section: the
// other half is its mirror image.
struct Grid
{
    int columns = 120; // across, from the centre line to the side
    int rows = 160;    // down, from just below the base to the bottom
};
// A grid asks for at most this many cells each way; more is held to it.
inline constexpr int MostCells = 2000;

struct Isobar
{
    double value = 0;
    // Each line runs from left to right; one that closes on itself ends
    // where it starts. A line the section cuts ends on the section's edge.
    std::vector<std::vector<QPointF>> lines;
    // Where the isobar crosses the centre line (once at most: under the
    // centre qz/q falls steadily with depth); none when it crosses below the
    // section's bottom.
    std::optional<double> centreDepth;
    double halfWidth = 0; // the largest |x| of its points; 0 with none
};

struct Section
{
    std::vector<Isobar> isobars; // one for each value asked for, in order
    long long evaluations = 0;   // of sectionFactor, each two corner factors
};

// qz/q = 0.9, 0.8, ... 0.1.
std::vector<double> tenths();

// The isobars of `values` over x in [-width/2, width/2], z in [0, depth].
// A value outside (0, 1), a size that is not positive and finite or an
// empty grid gives isobars with no lines.
Section isobars(double B, double width, double depth, const std::vector<double> &values = tenths(),
                Grid grid = {});

} // namespace PressureBulb
