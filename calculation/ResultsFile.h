#pragma once

#include "NumberSymbols.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

class DepthTable;

inline const QString ResultsFileName = QStringLiteral("Output.txt");

// The results of a multi-depth run as a plain-text table: Windows-1252, CR LF
// after every line, items in print zones 14 columns wide.
//
// The table goes into a new file beside Output.txt, which then takes the
// place of Output.txt in one step: the file holds one whole table or nothing,
// however many windows write it, and a link at its name is replaced, never
// written through. An unfinished file is removed when the object goes, so a
// run that ends early leaves nothing behind and nothing held open.
class ResultsFile
{
public:
    // Zones start every ZoneWidth columns. An item always has at least one space
    // before it: after an item of 14 or more characters the next one moves on
    // to the first zone start past the end of that item plus one space.
    static constexpr qsizetype ZoneWidth = 14;

    explicit ResultsFile(const QString &fileName = ResultsFileName);

    // Creates the file, or empties it, and makes the new file that the table
    // will go into. Raises CalculationError (FileCreate), and changes nothing,
    // when the name is a link, a folder, a pipe or a device, or when either
    // file cannot be made.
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

private:
    [[noreturn]] void createFailed(const RegularFile::Outcome &outcome);
    [[noreturn]] void writeFailed(const QString &reason);

    QString m_path;
    // The table's own file, until it is Output.txt; removed when the run ends early.
    struct NextFile
    {
        QFile file;
        QString name; // kept apart: a file opened on a handle forgets its name
        ~NextFile()
        {
            file.close();
            if (!name.isEmpty())
                QFile::remove(name);
        }
    };
    std::optional<NextFile> m_next;
};
