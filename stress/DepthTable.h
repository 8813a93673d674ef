#pragma once

#include "NumberSymbols.h"

#include <QString>
#include <QStringList>
#include <array>

inline constexpr int MaxDepths = 50;

// One depth of one run.
struct DepthRow
{
    QString depthText; // as typed: the results file prints it unchanged
    double ratio = 0;  // B/z
    double K = 0;      // qz/q after the upper limit
    double qz = 0;     // kN/m²
};

// Slots 1 to MaxDepths, numbered as the depth prompts number them. The table
// outlives runs; a run overwrites the slots it uses.
class DepthTable
{
public:
    // Raises CalculationError (NoSuchSlot) for a number outside 1..MaxDepths.
    DepthRow &slot(int number);
    const DepthRow &slot(int number) const;

private:
    std::array<DepthRow, MaxDepths> m_rows;
};

// The three stages of a row, which a run calls in three passes. Each raises
// CalculationError and leaves the row as it was when it cannot compute.
// `depthName` names the depth in a message, e.g. "The depth z(m)".
void computeRatio(DepthRow &row, const QString &bText, const QString &depthName,
                  const NumberSymbols &symbols);
void computeFactor(DepthRow &row);
void computePressure(DepthRow &row, const QString &qText, const NumberSymbols &symbols);

// Rows 1 to n as a run computes them: every B/z, then every K, then every
// qz, so that the first row that cannot be computed stops it where a run
// stops. Raises CalculationError as the stages do.
void computeRows(DepthTable &table, int n, const QString &qText, const QString &bText,
                 const QString &depthName, const NumberSymbols &symbols);
// The table a run of these depths, as typed, leaves: slots 1 to
// depths.size(), computed as computeRows computes them.
DepthTable tableOfRun(const QStringList &depths, const QString &qText, const QString &bText,
                      const NumberSymbols &symbols);
