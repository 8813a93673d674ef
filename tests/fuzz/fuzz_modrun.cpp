// The whole run with field texts and answers from the fuzzer: it raises
// nothing but CalculationError, writes the file only when it says so, and
// never leaves the file open.
#include "CalculationError.h"
#include "DepthTable.h"
#include "FuzzInput.h"
#include "ResultsFile.h"
#include "RunSurface.h"
#include "modRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FuzzedSurface : public RunSurface
{
public:
    explicit FuzzedSurface(FuzzInput &input) : m_input(input)
    {
        // Nzp stays small most of the time, so the prompts are reached.
        static const QString counts[] = {"1", "0", "2", "3", "2.6", "-1", "51", "1.0"};
        const std::uint8_t pick = input.byte();
        nzp = pick < 200 ? counts[pick % std::size(counts)] : input.text();
        q = input.byte() & 1 ? QStringLiteral("100") : input.text();
        B = input.byte() & 1 ? QStringLiteral("10") : input.text();
        z = input.text();
        regional = input.locale();
    }

    QString nzp, q, B, z;
    QLocale regional;
    int prompts = 0;
    int messages = 0;

    QString readField(InputField field) override
    {
        switch (field) {
        case InputField::Nzp:
            return nzp;
        case InputField::q:
            return q;
        case InputField::B:
            return B;
        case InputField::z:
            return z;
        }
        return {};
    }
    void setField(OutputField, const QString &) override {}
    QString ask(const QString &) override
    {
        ++prompts;
        // After the fuzzer's own answers, plain depths, so long runs can finish.
        return m_input.byte() & 1 ? m_input.text() : QString::number(prompts);
    }
    void inform(const QString &) override { ++messages; }
    QLocale regionalSettings() const override { return regional; }

private:
    FuzzInput &m_input;
};

int openFiles()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System).size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    static const bool entered = QDir::setCurrent(dir.path());
    FUZZ_ASSERT(entered);
    QFile::remove(ResultsFileName);

    FuzzInput input(data, size);
    FuzzedSurface surface(input);
    DepthTable table;
    const int filesBefore = openFiles();
    bool raised = false;
    try {
        modRun::RunCalculation(surface, table);
    } catch (const CalculationError &) {
        raised = true;
    }
    FUZZ_ASSERT(openFiles() == filesBefore);
    // However the run ended, no unfinished table is left beside Output.txt.
    FUZZ_ASSERT(
        QDir()
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .size() <= 1);
    FUZZ_ASSERT(surface.messages <= 1);
    if (raised)
        FUZZ_ASSERT(surface.prompts == 0 && surface.messages == 0);
    if (surface.messages == 1) {
        QFile file(ResultsFileName);
        FUZZ_ASSERT(file.open(QIODevice::ReadOnly));
        FUZZ_ASSERT(file.readAll().count('\n') == 12 + surface.prompts);
    }
    return 0;
}
