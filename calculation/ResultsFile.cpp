#include "ResultsFile.h"

#include "CalculationError.h"
#include "DepthTable.h"
#include "NumberPatterns.h"
#include "Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

QByteArray fixed2(double value, const NumberSymbols &symbols)
{
    return toWindows1252(formatNumber(value, NumberPattern::Fixed2, symbols));
}

QString where(const QFile &file)
{
    return QDir::toNativeSeparators(QFileInfo(file.fileName()).absoluteFilePath());
}

} // namespace

ResultsFile::ResultsFile(const QString &fileName) : m_file(fileName) {}

void ResultsFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw CalculationError(CalculationError::Kind::FileCreate,
                               QStringLiteral("The results file %1 could not be created: %2.")
                                   .arg(where(m_file), m_file.errorString()));
}

void ResultsFile::writeResults(const QString &qText, const QString &bText, const DepthTable &table,
                               int n, const NumberSymbols &symbols)
{
    const QByteArray bytes = contents(qText, bText, table, n, symbols);
    if (m_file.write(bytes) != bytes.size())
        throw CalculationError(CalculationError::Kind::FileWrite,
                               QStringLiteral("The results file %1 could not be written: %2.")
                                   .arg(where(m_file), m_file.errorString()));
}

void ResultsFile::close()
{
    m_file.close();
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

    QByteArray bytes;
    bytes.reserve(320 + 64 * qsizetype(std::max(n, 0)));
    for (const QByteArray &line : heading)
        bytes.append(line).append(LineEnd);
    for (int i = 1; i <= n; ++i) {
        const DepthRow &row = table.slot(i);
        bytes
            .append(zoneLine({toWindows1252(row.depthText), fixed2(row.ratio, symbols),
                              fixed2(row.K, symbols), fixed2(row.qz, symbols)}))
            .append(LineEnd);
    }
    return bytes;
}
