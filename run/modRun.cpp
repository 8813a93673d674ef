#include "modRun.h"

#include "CalculationError.h"
#include "DepthTable.h"
#include "NumberPatterns.h"
#include "NumberReading.h"
#include "ResultsFile.h"
#include "RunSurface.h"

#include <optional>

namespace modRun {

namespace {

void runSingleDepth(RunSurface &surface, DepthTable &table, const QString &qText,
                    const QString &bText, const QString &zText, const NumberSymbols &symbols)
{
    // Computed aside, so that a failure leaves the table and the window as they were.
    DepthRow row;
    row.depthText = zText;
    computeRatio(row, bText, QStringLiteral("The depth z(m)"), symbols);
    computeFactor(row);
    computePressure(row, qText, symbols);
    table.slot(1) = row;

    surface.setField(OutputField::K, formatNumber(row.K, NumberPattern::Fraction2, symbols));
    surface.setField(OutputField::qz, formatNumber(row.qz, NumberPattern::Whole, symbols));
    surface.finished(table, 1);
}

// Asks for the depths one by one; nothing when an answer is empty.
std::optional<int> askDepths(RunSurface &surface, DepthTable &table, double nzp)
{
    int n = 0;
    for (int i = 1; i <= nzp; ++i) {
        const QString answer = surface.ask(QStringLiteral("z %1").arg(i));
        table.slot(i).depthText = answer; // there is no slot 51: the run ends there
        n = i;
        if (answer.isEmpty())
            return std::nullopt;
    }
    return n;
}

void runMultiDepth(RunSurface &surface, DepthTable &table, const QString &qText,
                   const QString &bText, double nzp, const NumberSymbols &symbols)
{
    ResultsFile file; // emptied before the first prompt, on purpose

    // From here on a depth that cannot be used, which the person typed and
    // saw, ends the run without a word. The table is written only once every
    // depth is known, so an early end leaves nothing.
    int n = 0;
    try {
        const std::optional<int> depths = askDepths(surface, table, nzp);
        if (!depths)
            return;
        n = *depths;
        // Nobody sees a message from here on, so the depths need no names of their own.
        computeRows(table, n, qText, bText, QStringLiteral("A depth"), symbols);
    } catch (const CalculationError &) {
        return;
    }
    // A table that cannot be written (a full disk, a failed sync) loses every
    // depth typed: the caller says why, and the run does not say it is done.
    file.writeResults(qText, bText, table, n, symbols);
    surface.finished(table, n);
    surface.inform(QString::fromLatin1(CompletionMessage));
}

} // namespace

void RunCalculation(RunSurface &surface, DepthTable &table)
{
    const NumberSymbols symbols = NumberSymbols::of(surface.regionalSettings());
    const QString nzpText = surface.readField(InputField::Nzp);
    const QString qText = surface.readField(InputField::q);
    const QString bText = surface.readField(InputField::B);
    const QString zText = surface.readField(InputField::z);

    const double nzp = readNumberOf(nzpText, QStringLiteral("The number of points Nzp"), symbols);
    if (nzp == 1)
        runSingleDepth(surface, table, qText, bText, zText, symbols);
    else
        runMultiDepth(surface, table, qText, bText, nzp, symbols);
}

} // namespace modRun
