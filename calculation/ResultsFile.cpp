#include "ResultsFile.h"

#include "CalculationError.h"
#include "DepthTable.h"
#include "NumberPatterns.h"
#include "RegularFile.h"
#include "Windows1252.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

QByteArray fixed2(double value, const NumberSymbols &symbols)
{
    return toWindows1252(formatNumber(value, NumberPattern::Fixed2, symbols));
}

} // namespace

ResultsFile::ResultsFile(const QString &fileName) : m_path(QFileInfo(fileName).absoluteFilePath())
{
}

void ResultsFile::open()
{
    // The table's own file first: a folder that takes no new file refuses the
    // run before anything is emptied.
    m_next.emplace();
    const RegularFile::Outcome made = RegularFile::createBeside(m_path, m_next->file, m_next->name);
    if (!made.ok)
        createFailed(made);
    const RegularFile::Outcome emptied = RegularFile::createOrEmpty(m_path);
    if (!emptied.ok)
        createFailed(emptied);
    // Output.txt keeps the access rights it has, or would have had as a new file.
    QFile::setPermissions(m_next->name, emptied.permissions);
}

void ResultsFile::writeResults(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols)
{
    if (!m_next)
        writeFailed(QStringLiteral("it was not opened"));
    QFile &file = m_next->file;
    const QByteArray bytes = contents(qText, bText, table, n, symbols);
    if (file.write(bytes) != bytes.size() || !RegularFile::syncToDisk(file))
        writeFailed(file.errorString());
    file.close();
    const RegularFile::Outcome replaced = RegularFile::replace(m_next->name, m_path);
    if (!replaced.ok)
        writeFailed(replaced.reason);
    m_next->name.clear(); // it is Output.txt now: nothing left to remove
    m_next.reset();
}

void ResultsFile::createFailed(const RegularFile::Outcome &outcome)
{
    m_next.reset(); // removes the table's own file
    const QString where = QDir::toNativeSeparators(m_path);
    throw CalculationError(
        CalculationError::Kind::FileCreate,
        outcome.notRegular ? QStringLiteral("The results file %1 %2.").arg(where, outcome.reason)
                           : QStringLiteral("The results file %1 could not be created: %2.")
                                 .arg(where, outcome.reason));
}

void ResultsFile::writeFailed(const QString &reason)
{
    m_next.reset(); // removes what was written
    throw CalculationError(CalculationError::Kind::FileWrite,
                           QStringLiteral("The results file %1 could not be written: %2.")
                               .arg(QDir::toNativeSeparators(m_path), reason));
}

QByteArray ResultsFile::zoneLine(std::initializer_list<QByteArray> items)
{
    QByteArray line;
    bool first = true;
    for (const QByteArray &item : items) {
        if (!first) {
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
    for (const QByteArray &line : heading)
        bytes.append(line).append(LineEnd);
    for (int i = 1; i <= n; ++i) {
        const DepthRow &row = table.slot(i);
        bytes
            .append(zoneLine({toWindows1252(row.depthText), fixed2(row.ratio, fileSymbols),
                              fixed2(row.K, fileSymbols), fixed2(row.qz, fileSymbols)}))
            .append(LineEnd);
    }
    return bytes;
}
