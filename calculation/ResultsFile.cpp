/*
 * Writes a run's table to Output.txt in two calls that must come in order. open() takes the
 * current folder, empties the file there and keeps its access rights; writeResults() builds every
 * byte with contents() and puts them in place with those rights. Both release the folder when they
 * end, whether they succeed or throw, so a second writeResults() without a new open() is refused
 * as not opened.
 */
#include "ResultsFile.h"

#include "CalculationError.h"
#include "DepthTable.h"
#include "NumberPatterns.h"
#include "Windows1252.h"

#include <QDir>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

QByteArray fixed2(double value, const NumberSymbols &symbols)
{
    return toWindows1252(formatNumber(value, NumberPattern::Fixed2, symbols));
}

} // namespace

void ResultsFile::open()
{
    m_folder.emplace();
    const RegularFile::Outcome emptied = m_folder->replaceWithEmpty(ResultsFileName);
    if (!emptied.ok) {
        // The message is built while the folder is still held, since shownName needs its path;
        // only then is it released, so a failed open leaves no folder behind.
        const QString message = refusal(*m_folder, emptied);
        m_folder.reset();
        throw CalculationError(CalculationError::Kind::FileCreate, message);
    }
    // Kept for writeResults, which gives the finished table these rights.
    m_permissions = emptied.permissions;
}

void ResultsFile::writeResults(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols)
{
    // writeFailed never returns, so an unopened file is never dereferenced below.
    if (!m_folder)
        writeFailed(QStringLiteral("it was not opened"));
    const RegularFile::Outcome written = m_folder->replaceWith(
        ResultsFileName, contents(qText, bText, table, n, symbols), m_permissions);
    if (!written.ok)
        writeFailed(written.reason);
    m_folder.reset();
}

QString ResultsFile::shownName(const RegularFile::Folder &folder)
{
    const QString path = folder.displayPath();
    // With no path known, messages name the file alone.
    return path.isEmpty() ? ResultsFileName
                          : QDir::toNativeSeparators(QDir(path).filePath(ResultsFileName));
}

QString ResultsFile::refusal(const RegularFile::Folder &folder, const RegularFile::Outcome &outcome)
{
    // A refusal for a name that is not a regular file puts the reason right after the name; any
    // other failure follows "could not be created:".
    return outcome.notRegular
               ? QStringLiteral("The results file %1 %2.").arg(shownName(folder), outcome.reason)
               : QStringLiteral("The results file %1 could not be created: %2.")
                     .arg(shownName(folder), outcome.reason);
}

void ResultsFile::writeFailed(const QString &reason)
{
    const QString where = m_folder ? shownName(*m_folder) : ResultsFileName;
    m_folder.reset();
    throw CalculationError(
        CalculationError::Kind::FileWrite,
        QStringLiteral("The results file %1 could not be written: %2.").arg(where, reason));
}

QByteArray ResultsFile::zoneLine(std::initializer_list<QByteArray> items)
{
    QByteArray line;
    bool first = true;
    for (const QByteArray &item : items) {
        if (!first) {
            // Pads to the next multiple of ZoneWidth past the current length: at 13 characters one
            // space brings it to 14; at exactly 14 the next zone is 28, so 14 spaces are added.
            const qsizetype nextZone = (line.size() / ZoneWidth + 1) * ZoneWidth;
            line.append(nextZone - line.size(), ' ');
        }
        line += item;
        first = false;
    }
    return line;
}

QByteArray ResultsFile::contents(const QString &qText, const QString &bText,
                                 const DepthTable &table, int n, const NumberSymbols &symbols)
{
    const QByteArray heading[] = {
        QByteArrayLiteral("Program Dravik"),
        QByteArrayLiteral("Dravik "),
        QByteArrayLiteral("Version: 1 - Rigid Square Footing By Boussinesq"),
        QByteArrayLiteral("Revision: 1 - 09/08/2017"),
        QByteArrayLiteral("Copyright (c) 2017 The Dravik developers. All rights reserved."),
        QByteArray(),
        QByteArrayLiteral("Input"),
        QByteArrayLiteral(" q(kN/m\xB2)=") + toWindows1252(qText),
        QByteArrayLiteral(" B(m)=") + toWindows1252(bText),
        QByteArray(),
        QByteArrayLiteral("Output"),
        zoneLine({"z(m)", "B/z", "k", QByteArrayLiteral("qz(kN/m\xB2)")}),
    };

    // Numbers in the file use the region's decimal sign only where the code page has it.
    const NumberSymbols fileSymbols = symbols.forResultsFile();
    QByteArray bytes;
    // Every line, the last one included, ends with CR LF.
    for (const QByteArray &line : heading)
        bytes.append(line).append(LineEnd);
    // Rows 1 to n inclusive; an n of 0 or less writes only the heading.
    for (int i = 1; i <= n; ++i) {
        const DepthRow &row = table.slot(i);
        bytes
            .append(zoneLine({toWindows1252(row.depthText), fixed2(row.ratio, fileSymbols),
                              fixed2(row.K, fileSymbols), fixed2(row.qz, fileSymbols)}))
            .append(LineEnd);
    }
    return bytes;
}
