/*
 * Builds the FinishedRun for rows 1 to n of the table. It reads q, B and each depth's text as
 * numbers, copies each row, and then places every depth against the drawings' reach.
 */
#include "FinishedRun.h"

#include "NumberReading.h"

#include <cmath>

FinishedRun finishedRunOf(const DepthTable &table, int n, const QString &qText,
                          const QString &bText, const NumberSymbols &symbols)
{
    FinishedRun run;
    run.q = readNumberOf(qText, QStringLiteral("The footing pressure q(kPa)"), symbols);
    run.B = readNumberOf(bText, QStringLiteral("The footing side B(m)"), symbols);
    for (int i = 1; i <= n; ++i) {
        RunDepth depth;
        depth.row = table.slot(i);
        depth.z = readNumberOf(depth.row.depthText, QStringLiteral("The depth z(m)"), symbols);
        run.depths.push_back(depth);
    }
    // With B = 4, the drawings reach 40 m. A B that is zero, negative or not finite falls back to
    // 1, which gives a reach of 10 m.
    const double deepest = RunReach::DeepestDrawn * drawnSideOf(run);
    for (RunDepth &depth : run.depths) {
        // The test is written negated so that a NaN z also counts as NotPositive.
        if (!(depth.z > 0))
            depth.place = RunDepth::Place::NotPositive;
        else if (depth.z > deepest)
            depth.place = RunDepth::Place::BelowPlot;
    }
    return run;
}

double drawnSideOf(const FinishedRun &run)
{
    return run.B > 0 && std::isfinite(run.B) ? run.B : 1;
}
