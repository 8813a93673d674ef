#pragma once

#include "NumberSymbols.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

class DepthTable;
struct FileProblem;
namespace RegularFile {
class Target;
}

inline const QString ResultsFileName = QStringLiteral("Output.txt");

// The symbols of the results file, which is Windows-1252 text: Latin digits,
// "-", and the region's decimal sign where the code page has it, "." where
// it does not.
NumberSymbols resultsFileSymbols(const NumberSymbols &symbols);

// The results of a multi-depth run as a plain-text table: Windows-1252, CR LF
// after every line, items in print zones 14 columns wide.
//
// Output.txt of the current folder, taken once when the run opens the file:
// a folder renamed while the depths are asked still gets its table. Opening
// leaves Output.txt empty, so an earlier table is gone as the run starts; the
// table is written only once every depth is known. Where the file can be
// replaced keeping its owner, rights, access lists and attributes, a new
// file with no name until it is whole takes its place in one step, so no
// other name of that file loses a byte and a reader sees one whole table or
// none. Otherwise the file is written in place. Nothing of the run's stays
// in the folder while it waits for the person.
class ResultsFile
{
public:
    // Takes the current folder and leaves an empty Output.txt there. Raises
    // CalculationError (FileCreate), and changes nothing, when the name is a
    // link, a folder, a pipe or a device, or when the file can neither be
    // replaced nor written in place.
    ResultsFile();
    ~ResultsFile();
    ResultsFile(const ResultsFile &) = delete;
    ResultsFile &operator=(const ResultsFile &) = delete;

    // Zones start every ZoneWidth columns. An item always has at least one space
    // before it: after an item of 14 or more characters the next one moves on
    // to the first zone start past the end of that item plus one space.
    static constexpr qsizetype ZoneWidth = 14;

    // Writes the heading and rows 1 to n, sends them to the disk and puts the
    // file in the place of Output.txt, or writes it in place. Raises
    // CalculationError (FileWrite); Output.txt is then left empty, as the
    // constructor left it.
    void writeResults(const QString &qText, const QString &bText, const DepthTable &table, int n,
                      const NumberSymbols &symbols);

    // The bytes of a whole file, for writeResults and for checking the layout.
    static QByteArray contents(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols);
    // One line of items placed in zones, without its line end.
    static QByteArray zoneLine(std::initializer_list<QByteArray> items);

    // Output.txt of the current folder for a viewer: its URL, or why there
    // is none to show.
    struct ForShowing
    {
        QUrl url;
        QString refusal;
        // The file's path as messages name it.
        QString shownName;
    };
    static ForShowing forShowing();

private:
    [[noreturn]] void writeFailed(const FileProblem &problem);

    std::unique_ptr<RegularFile::Target> m_target;
};
