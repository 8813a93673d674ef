#pragma once

#include "NumberSymbols.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

class DepthTable;

inline const QString ResultsFileName = QStringLiteral("Output.txt");

// The results of a multi-depth run as a plain-text table: Windows-1252, CR LF
// after every line, items in print zones 14 columns wide.
//
// Output.txt of the current folder, taken once when the run opens the file:
// a folder renamed while the depths are asked still gets its table. Opening
// puts an empty file in the place of Output.txt, so an earlier table is gone
// as the run starts but no other name of that file loses a byte. The table
// goes into a file of its own only once every depth is known, and that file
// then takes the place of Output.txt in one step: Output.txt holds one whole
// table or nothing, however many windows write it, a link at its name is
// replaced rather than written through, and nothing of the run's stays in
// the folder while it waits for the person.
class ResultsFile
{
public:
    // Zones start every ZoneWidth columns. An item always has at least one space
    // before it: after an item of 14 or more characters the next one moves on
    // to the first zone start past the end of that item plus one space.
    static constexpr qsizetype ZoneWidth = 14;

    // Takes the current folder and puts an empty Output.txt there. Raises
    // CalculationError (FileCreate), and changes nothing, when the name is a
    // link, a folder, a pipe or a device, or when the file cannot be replaced.
    void open();
    // Writes the heading and rows 1 to n, sends them to the disk and puts the
    // file in the place of Output.txt. Raises CalculationError (FileWrite);
    // Output.txt is then left as open() left it.
    void writeResults(const QString &qText, const QString &bText, const DepthTable &table, int n,
                      const NumberSymbols &symbols);

    // The bytes of a whole file, for writeResults and for checking the layout.
    static QByteArray contents(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols);
    // One line of items placed in zones, without its line end.
    static QByteArray zoneLine(std::initializer_list<QByteArray> items);

    // Output.txt in `folder`, as messages name it.
    static QString shownName(const RegularFile::Folder &folder);
    // The sentence that tells why `outcome` refused Output.txt in `folder`.
    static QString refusal(const RegularFile::Folder &folder, const RegularFile::Outcome &outcome);

private:
    [[noreturn]] void writeFailed(const QString &reason);

    std::optional<RegularFile::Folder> m_folder;
    // The rights Output.txt had, or a new file gets; the table keeps them.
    QFileDevice::Permissions m_permissions;
};
