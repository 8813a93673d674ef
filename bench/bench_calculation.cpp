// The stress factor against a bare std::exp, and a whole 50-depth run with
// its results file, as the Run command does it.
#include "DepthTable.h"
#include "ResultsFile.h"
#include "RunSurface.h"
#include "StressFactor.h"
#include "modRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_StdExp(benchmark::State &state)
{
    // Passing the ratio through DoNotOptimize on each pass stops the compiler from treating it as
    // a constant and folding the call out of the loop.
    double ratio = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ratio);
        benchmark::DoNotOptimize(std::exp(ratio));
    }
}
BENCHMARK(BM_StdExp);

void BM_StressFactor(benchmark::State &state)
{
    double ratio = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ratio);
        benchmark::DoNotOptimize(StressFactor(ratio));
    }
}
BENCHMARK(BM_StressFactor);

// Answers every input field with a fixed value, 50, 100, 10 and 1, and drops all output and
// messages.
class FiftyDepths : public RunSurface
{
public:
    QString readField(InputField field) override
    {
        switch (field) {
        case InputField::Nzp:
            return QStringLiteral("50");
        case InputField::q:
            return QStringLiteral("100");
        case InputField::B:
            return QStringLiteral("10");
        case InputField::z:
            return QStringLiteral("1");
        }
        return {};
    }
    void setField(OutputField, const QString &) override {}
    // The answers count up and wrap: the first call gives 2, the 49th gives 50 and the 50th gives
    // 1.
    QString ask(const QString &) override { return QString::number(++m_asked % 50 + 1); }
    void inform(const QString &) override {}
    QLocale regionalSettings() const override { return QLocale::system(); }

private:
    int m_asked = 0;
};

void BM_FiftyDepthRun(benchmark::State &state)
{
    // Files the runs write in the current folder go into a temporary one, which is removed when
    // dir goes out of scope; the old folder is restored after the loop.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The same table and surface serve every iteration, so the answer counter keeps running from
    // one run into the next.
    DepthTable table;
    FiftyDepths surface;
    for (auto _ : state)
        modRun::RunCalculation(surface, table);
    QDir::setCurrent(previous);
}
BENCHMARK(BM_FiftyDepthRun)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
