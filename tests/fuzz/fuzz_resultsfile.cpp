// Any depth texts and numbers: the file is Windows-1252 text with CR LF lines
// and its numbers in their zones.
#include "DepthTable.h"
#include "FuzzInput.h"
#include "ResultsFile.h"

#include <QByteArrayList>

namespace {

bool validByte(unsigned char b)
{
    if (b < 0x20)
        return b == '\r' || b == '\n' || b == '\t'; // a typed tab stays a tab
    return b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const int n = input.byte() % 6;
    const QLocale locale = input.locale();
    const QString qText = input.text();
    const QString bText = input.text();
    DepthTable table;
    for (int i = 1; i <= n; ++i) {
        DepthRow &row = table.slot(i);
        row.depthText = input.text(40);
        row.ratio = input.anyDouble();
        row.K = input.anyDouble();
        row.qz = input.anyDouble();
    }

    const QByteArray bytes =
        ResultsFile::contents(qText, bText, table, n, NumberSymbols::of(locale));
    for (const char b : bytes)
        FUZZ_ASSERT(validByte(static_cast<unsigned char>(b)));

    FUZZ_ASSERT(bytes.endsWith("\r\n"));
    QByteArrayList lines = bytes.split('\n');
    lines.removeLast();
    FUZZ_ASSERT(lines.size() == 12 + n);
    for (const QByteArray &line : lines) {
        FUZZ_ASSERT(line.endsWith('\r'));
        FUZZ_ASSERT(line.count('\r') == 1);
    }

    // The three numbers of a row stand at zone starts, after at least one space.
    for (int i = 12; i < lines.size(); ++i) {
        const QByteArray line = lines[i].chopped(1);
        FUZZ_ASSERT(!line.endsWith(' '));
        qsizetype end = line.size();
        for (int item = 0; item < 3; ++item) {
            const qsizetype start = line.lastIndexOf(' ', end - 1) + 1;
            FUZZ_ASSERT(start > 0 && start % ResultsFile::ZoneWidth == 0);
            end = start - 1;
            while (end > 0 && line[end - 1] == ' ')
                --end;
        }
    }
    return 0;
}
