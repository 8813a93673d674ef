#include "RunTable.h"

#include "FinishedRun.h"
#include "NumberPatterns.h"

#include <algorithm>

namespace RunTable {

namespace {

// No row reads as a result without its warning: a depth the method is not
// to be used at says so, in the words the pages use, and says why the pages
// leave it out where they do.
QString noteOf(const RunDepth &depth, double B)
{
    const QString notForUse = unusableDepthWords();
    switch (depth.place) {
    case RunDepth::Place::Drawn:
        return depth.z > RunReach::UsableTo * B ? notForUse : QString();
    case RunDepth::Place::NotPositive:
        return QStringLiteral("z ≤ 0: not for use, not drawn");
    case RunDepth::Place::BelowPlot:
        return notForUse + QStringLiteral(", off the plot");
    }
    return {};
}

} // namespace

QStringList header()
{
    return {QStringLiteral("z(m)"), QStringLiteral("B/z"), QStringLiteral("K"),
            QStringLiteral("qz(kN/m²)"), QStringLiteral("Note")};
}

bool readsFromLeft(int column)
{
    return column == 0 || column == 4;
}

QList<QStringList> rows(const FinishedRun &run, const NumberSymbols &symbols)
{
    QList<QStringList> table;
    for (const RunDepth &depth : run.depths) {
        const auto fixed2 = [&](double value) {
            return formatNumber(value, NumberPattern::Fixed2, symbols);
        };
        table.append({depth.row.depthText, fixed2(depth.row.ratio), fixed2(depth.row.K),
                      fixed2(depth.row.qz), noteOf(depth, run.B)});
    }
    return table;
}

std::vector<int> drawnAmong(const FinishedRun &run, std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [&](int r) {
        return r < 0 || std::size_t(r) >= run.depths.size() ||
               run.depths[std::size_t(r)].place != RunDepth::Place::Drawn;
    });
    return rows;
}

QString tabSeparated(const QList<QStringList> &rows)
{
    // A depth pasted with a tab or a line break in it stays in its cell.
    const auto line = [](QStringList cells) {
        for (QString &cell : cells) {
            for (const QChar breaking : {u'\t', u'\n', u'\r'})
                cell.replace(breaking, u' ');
        }
        return cells.join(u'\t') + u'\n';
    };
    QString text = line(header());
    for (const QStringList &row : rows)
        text += line(row);
    return text;
}

} // namespace RunTable
