/*
 * Builds the bytes of the multi-depth results file, and creates, writes and looks up Output.txt
 * through RegularFile::Target, turning each FileProblem into a CalculationError whose message
 * names the file. The constructor takes the target and empties it. writeResults later hands the
 * whole of contents() to that same target, and forShowing looks the file up afresh with a target
 * of its own. contents writes a fixed heading, then rows 1 to n, placed in print zones by
 * zoneLine. Text goes in as Windows-1252, and numbers use resultsFileSymbols.
 */
#include "ResultsFile.h"

#include "CalculationError.h"
#include "DepthTable.h"
#include "NumberPatterns.h"
#include "RegularFile.h"
#include "Windows1252.h"

#include <QDir>

namespace {

// Every line ends with these two bytes, heading and rows alike.
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// Two decimals in the file's symbols, converted to Windows-1252 bytes.
QByteArray fixed2(double value, const NumberSymbols &symbols)
{
    return toWindows1252(formatNumber(value, NumberPattern::Fixed2, symbols));
}

// Output.txt in the target's folder, as messages name it.
QString shownName(const RegularFile::Target &target)
{
    const QString path = target.folderPath();
    // An empty folder path gives the bare file name; otherwise the folder and file name are joined
    // with native separators.
    return path.isEmpty() ? ResultsFileName
                          : QDir::toNativeSeparators(QDir(path).filePath(ResultsFileName));
}

// The sentence for a problem with Output.txt: what the file is or why it is
// refused, or else what could not be done to it and why.
QString sentence(const RegularFile::Target &target, const FileProblem &problem, const char *failed)
{
    const QString reason = describe(problem, QDir::toNativeSeparators(target.folderPath()));
    // When the reason concerns the file itself, the sentence leaves out the failed step; otherwise
    // the step in `failed` comes first, then a colon and the reason.
    return describesTheFile(problem.reason)
               ? QStringLiteral("The results file %1 %2.").arg(shownName(target), reason)
               : QStringLiteral("The results file %1 %2: %3.")
                     .arg(shownName(target), QLatin1String(failed), reason);
}

} // namespace

NumberSymbols resultsFileSymbols(const NumberSymbols &symbols)
{
    NumberSymbols file = symbols;
    // A decimal sign longer than one character, or one the code page lacks, falls back to ".".
    if (symbols.decimalPoint.size() != 1 || !windows1252Byte(symbols.decimalPoint[0].unicode()))
        file.decimalPoint = QStringLiteral(".");
    // The signs and the zero digit are fixed, so they stay ASCII whatever the region.
    file.negativeSign = QStringLiteral("-");
    file.positiveSign = QStringLiteral("+");
    file.zeroDigit = QStringLiteral("0");
    return file;
}

ResultsFile::ResultsFile()
{
    // The target is emptied before it is kept, so a failure throws before m_target is set.
    auto target = std::make_unique<RegularFile::Target>(ResultsFileName);
    if (const FileProblem problem = target->empty())
        throw CalculationError(CalculationError::Kind::FileCreate,
                               sentence(*target, problem, "could not be created"));
    m_target = std::move(target);
}

ResultsFile::~ResultsFile() = default;

void ResultsFile::writeResults(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols)
{
    // The whole file is built first and written in one call, so a failure while building leaves
    // Output.txt empty.
    if (const FileProblem problem = m_target->write(contents(qText, bText, table, n, symbols)))
        writeFailed(problem);
}

void ResultsFile::writeFailed(const FileProblem &problem)
{
    throw CalculationError(CalculationError::Kind::FileWrite,
                           sentence(*m_target, problem, "could not be written"));
}

ResultsFile::ForShowing ResultsFile::forShowing()
{
    // Found as the run finds it: the same refusals, and no path rebuilt from text.
    const RegularFile::Target target(ResultsFileName);
    ForShowing found;
    found.shownName = shownName(target);
    // The folder is checked first, because lookAt has nothing to look at without it.
    if (target.folderProblem()) {
        found.refusal = QStringLiteral("The folder Dravik was started in no longer exists, so "
                                       "there is no results file to show.");
        return found;
    }
    const FileSteps::Standing there = target.lookAt();
    if (there.problem) {
        found.refusal = sentence(target, there.problem, "cannot be shown");
    } else if (there.kind == FileSteps::Kind::Missing) {
        found.refusal = QStringLiteral("There is no results file yet in %1.\nA run with Nzp other "
                                       "than 1 writes %2 there.")
                            .arg(QDir::toNativeSeparators(target.folderPath()), ResultsFileName);
    } else if (there.kind != FileSteps::Kind::Regular) {
        // Any other kind, such as a folder or a link, is turned into a problem and described like
        // one.
        found.refusal = sentence(target, FileSteps::problemOfKind(there.kind), "cannot be shown");
    } else {
        found.url = target.url();
    }
    return found;
}

QByteArray ResultsFile::zoneLine(std::initializer_list<QByteArray> items)
{
    QByteArray line;
    bool first = true;
    for (const QByteArray &item : items) {
        if (!first) {
            // The next zone start is always past the line's end. For example, "z(m)" (4
            // characters) gives (0+1)*14 = 14, so 10 spaces are added; a 14-character line gives
            // 28, so 14 spaces.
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
    // The heading is already in Windows-1252 bytes; only the typed q and B texts are converted.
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
    const NumberSymbols fileSymbols = resultsFileSymbols(symbols);
    QByteArray bytes;
    for (const QByteArray &line : heading)
        bytes.append(line).append(LineEnd);
    // Slots are numbered from 1; with n of 0 the file holds only the heading.
    for (int i = 1; i <= n; ++i) {
        const DepthRow &row = table.slot(i);
        bytes
            .append(zoneLine({toWindows1252(row.depthText), fixed2(row.ratio, fileSymbols),
                              fixed2(row.K, fileSymbols), fixed2(row.qz, fileSymbols)}))
            .append(LineEnd);
    }
    return bytes;
}
