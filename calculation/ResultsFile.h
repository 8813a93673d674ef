#pragma once

#include "NumberSymbols.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class DepthTable;

inline const QString ResultsFileName = QStringLiteral("Output.txt");

// The results of a multi-depth run as a plain-text table: Windows-1252, CR LF
// after every line, items in print zones 14 columns wide. The file is released
// when the object goes, so a run that ends early never leaves it held open.
class ResultsFile
{
public:
    // Zones start every ZoneWidth columns. An item always has at least one space
    // before it: after an item of 14 or more characters the next one moves on
    // to the first zone start past the end of that item plus one space.
    static constexpr qsizetype ZoneWidth = 14;

    explicit ResultsFile(const QString &fileName = ResultsFileName);

    // Creates the file, or empties it; raises CalculationError (FileCreate).
    void open();
    // Writes the heading and rows 1 to n in one go; raises CalculationError (FileWrite).
    void writeResults(const QString &qText, const QString &bText, const DepthTable &table, int n,
                      const NumberSymbols &symbols);
    // Completes and releases the file; every write has already gone to the disk.
    void close();

    // The bytes of a whole file, for writeResults and for checking the layout.
    static QByteArray contents(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols);
    // One line of items placed in zones, without its line end.
    static QByteArray zoneLine(std::initializer_list<QByteArray> items);

private:
    QFile m_file;
};
