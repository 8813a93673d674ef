#pragma once

#include "NumberSymbols.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct ProfileRun;

// The table of the last run beside the profile: the depth as typed, and B/z,
// K and qz as Output.txt writes them (two decimals), in the region's digits
// and signs; a last column, the note, says which depths the plot leaves out
// and why.
namespace ProfileTable {

QStringList header();
QList<QStringList> rows(const ProfileRun &run, const NumberSymbols &symbols);

// Of the rows given (indexes in run.depths, in any order, repeated or out of
// range), those whose point the plot draws, in order, each once.
std::vector<int> drawnAmong(const ProfileRun &run, std::vector<int> rows);

// Rows as a spreadsheet pastes them into columns: the header first, cells
// separated by tabs, each line ended by a line feed.
QString tabSeparated(const QList<QStringList> &rows);

} // namespace ProfileTable
