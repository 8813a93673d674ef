#pragma once

#include "DepthTable.h"
#include "NumberSymbols.h"

#include <vector>

// The last finished run as the Stress Profile window shows it: the footing,
// and each depth with its row and where it stands against the drawings'
// reach. The main window makes it; both pages and the table read it.

// Depths in multiples of B.
namespace RunReach {
inline constexpr double DeepestDrawn = 10; // no drawing goes below 10·B
inline constexpr double UsableTo = 2;      // the method is not to be used below 2·B
} // namespace RunReach

// What the table says of a depth below 2·B.
inline QString unusableDepthWords()
{
    return QStringLiteral("below 2·B: not for use");
}

// The name of that range on the drawings, in the same words: it is Dravik's
// K that fails there, not the elastic solution drawn beside it.
inline QString unusableRangeName()
{
    return QStringLiteral("Dravik's method ") + unusableDepthWords();
}

// One depth of the last finished run.
struct RunDepth
{
    enum class Place {
        Drawn,       // on the drawings, marked and labelled
        NotPositive, // zero or above the footing base: no depth to draw
        BelowPlot,   // deeper than the drawings reach
    };

    DepthRow row; // as the run left it: the depth as typed, B/z, K, qz
    double z = 0; // metres, read from the depth as typed
    Place place = Place::Drawn;
};

// The footing and the depths of the last finished run, none before the first.
struct FinishedRun
{
    double q = 100; // kPa
    double B = 10;  // m
    std::vector<RunDepth> depths;
};

// Rows 1 to n of a finished run, with the q and B texts it read. Raises
// CalculationError only where a text cannot be read, which a finished run
// has already ruled out.
FinishedRun finishedRunOf(const DepthTable &table, int n, const QString &qText,
                          const QString &bText, const NumberSymbols &symbols);

// The footing's side where it makes sense, otherwise 1, so that the
// drawings still have axes.
double drawnSideOf(const FinishedRun &run);
