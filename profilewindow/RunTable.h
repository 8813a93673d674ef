#pragma once

#include "FinishedRun.h"
#include "NumberSymbols.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The table of the last run beside the window's pages: the depth as typed, and B/z,
// K and qz as Output.txt writes them (two decimals), in the region's digits
// and signs; a last column, the note, says which numbers are not to be used
// (at or above the base, below 2·B) and which depths the pages leave out.
namespace RunTable {

QStringList header();
// Whether a column reads from the left (the depth as typed, the note) or
// lines up on the right (the numbers).
bool readsFromLeft(int column);
QList<QStringList> rows(const FinishedRun &run, const NumberSymbols &symbols);

// Of the rows given (indexes in run.depths, in any order, repeated or out of
// range), those whose point the pages draw, in order, each once.
std::vector<int> drawnAmong(const FinishedRun &run, std::vector<int> rows);

// Rows as a spreadsheet pastes them into columns: the header first, cells
// separated by tabs, each line ended by a line feed.
QString tabSeparated(const QList<QStringList> &rows);

} // namespace RunTable
