/*
 * Tests the depth table's three-stage row calculation: computeRatio reads the depth text and B
 * into ratio, computeFactor turns ratio into K through StressFactor, and computePressure scales q
 * by K into qz. Each stage reads the field the previous one wrote, so they must run in that order.
 * The tests check reference rows (K to the last bit), K near its upper limit and its change of
 * sign, the failure each stage raises, and the bounds of DepthTable's slots.
 */
#include "CalculationError.h"
#include "DepthTable.h"
#include "StressFactor.h"

#include <QTest>
#include <bit>
#include <cstdint>

Q_DECLARE_METATYPE(CalculationError::Kind)

namespace {

// C-locale symbols, so "2.5" and " 5.0 " parse with a '.' decimal whatever the system's locale.
const NumberSymbols C = NumberSymbols::of(QLocale::c());

// With the defaults B 10 and q 100, ratio is 10/z and qz is 100*K. For example, z 2.5 gives ratio
// 4, K 0.928867 and qz 92.8867.
DepthRow computed(const QString &zText, const QString &bText = "10", const QString &qText = "100")
{
    DepthRow row;
    row.depthText = zText;
    computeRatio(row, bText, QStringLiteral("The depth z(m)"), C);
    computeFactor(row);
    computePressure(row, qText, C);
    return row;
}

} // namespace

class TestDepthTable : public QObject
{
    Q_OBJECT

private slots:
    void constantsAreExact();
    void referenceTable_data();
    void referenceTable();
    void limitsAndSign_data();
    void limitsAndSign();
    void failures_data();
    void failures();
    void tableSlots_data();
    void tableSlots();
    void depthTextKeptAsTyped();
};

void TestDepthTable::constantsAreExact()
{
    using namespace StressConstants;
    // Bit patterns are compared because QCOMPARE on doubles is fuzzy and would pass a constant
    // that is off in its last bits.
    QCOMPARE(std::bit_cast<std::uint64_t>(RatioDivisor), 0x3FF610624DD2F1AAull);
    QCOMPARE(std::bit_cast<std::uint64_t>(ConstantTerm), 0x3FF0083126E978D5ull);
    QCOMPARE(std::bit_cast<std::uint64_t>(ExpCoefficient), 0x3FF547AE147AE148ull);
    QCOMPARE(UpperLimit, 1.0);
}

void TestDepthTable::referenceTable_data()
{
    QTest::addColumn<QString>("z");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("K");
    QTest::addColumn<double>("qz");
    // K to the last bit. At z 5, 10, 20 and 30 a fused multiply-add, rounding
    // 1.002 - 1.33 * e once instead of twice, gives another last bit.
    QTest::addColumn<quint64>("KBits");

    QTest::newRow("z 1") << "1" << 10.0 << 1.0 << 100.0 << 0x3FF0000000000000ull;
    QTest::newRow("z 2.5") << "2.5" << 4.0 << 0.928867 << 92.8867 << 0x3FEDB946FFDF9924ull;
    QTest::newRow("z 5") << "5" << 2.0 << 0.690123 << 69.0123 << 0x3FE6157D78BEC3CCull;
    QTest::newRow("z 10") << "10" << 1.0 << 0.357953 << 35.7953 << 0x3FD6E8B571611DE8ull;
    QTest::newRow("z 20") << "20" << 0.5 << 0.076483 << 7.6483 << 0x3FB39461A2EDEB40ull;
    QTest::newRow("z 30") << "30" << 0.333333 << -0.042416 << -4.2416 << 0xBFA5B78D2A93EB60ull;
}

void TestDepthTable::referenceTable()
{
    QFETCH(QString, z);
    QFETCH(double, ratio);
    QFETCH(double, K);
    QFETCH(double, qz);
    QFETCH(quint64, KBits);

    const DepthRow row = computed(z);
    // A tolerance is used because the reference values are rounded, such as ratio 0.333333 for z
    // 30.
    QVERIFY2(qAbs(row.ratio - ratio) < 1e-6, qPrintable(QString::number(row.ratio, 'g', 17)));
    QVERIFY2(qAbs(row.K - K) < 1e-6, qPrintable(QString::number(row.K, 'g', 17)));
    // The patterns are compared as hex strings so that a failure prints both readably.
    QCOMPARE(QString::number(std::bit_cast<quint64>(row.K), 16), QString::number(KBits, 16));
    QVERIFY2(qAbs(row.qz - qz) < 1e-4, qPrintable(QString::number(row.qz, 'g', 17)));
}

// Around the upper limit and the change of sign, and far away from the footing.
void TestDepthTable::limitsAndSign_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // Ratio 10 gives a raw K just above 1, which is held at UpperLimit.
    QTest::newRow("raw 1.001057 held at 1") << 10.0 << 1.0 << 1.0;
    QTest::newRow("just past the limit") << 8.9633 << 1.0 << 1.0;
    QTest::newRow("just before the limit") << 8.9631 << 0.99999 << 0.9999999;
    QTest::newRow("tiny depth, exp is zero") << 1e300 << 1.0 << 1.0;
    QTest::newRow("just positive") << 0.3906 << 1e-6 << 1e-4;
    QTest::newRow("just negative") << 0.3904 << -1e-4 << -1e-6;
    QTest::newRow("far below tends to -0.328") << 1e-12 << -0.328 << -0.328 + 1e-11;
    // There is no lower clamp, so a negative ratio drives K far below zero, here between -1875 and
    // -1874.
    QTest::newRow("negative depth") << -10.0 << -1875.0 << -1874.0;
}

void TestDepthTable::limitsAndSign()
{
    QFETCH(double, ratio);
    QFETCH(double, low);
    QFETCH(double, high);
    const double K = StressFactor(ratio);
    QVERIFY2(K >= low && K <= high, qPrintable(QString::number(K, 'g', 17)));
}

// Each stage raises its own failure and leaves its own number, and those of
// the stages after it, as they were.
void TestDepthTable::failures_data()
{
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("B");
    QTest::addColumn<QString>("q");
    QTest::addColumn<CalculationError::Kind>("kind");
    // Stage is the number of stages that finish before the throw, which the test counts in done.
    QTest::addColumn<int>("stage"); // 0 ratio, 1 factor, 2 pressure

    using K = CalculationError::Kind;
    auto row = [](const char *name, const char *z, const char *B, const char *q, K kind,
                  int stage) { QTest::newRow(name) << z << B << q << kind << stage; };
    row("zero depth", "0", "10", "100", K::ZeroDepth, 0);
    // "-0.0" parses to negative zero, which compares equal to 0, so it is refused like "0".
    row("zero written -0.0", "-0.0", "10", "100", K::ZeroDepth, 0);
    row("unreadable depth", "five", "10", "100", K::Unreadable, 0);
    row("empty depth", "", "10", "100", K::Unreadable, 0);
    row("unreadable B", "5", "ten", "100", K::Unreadable, 0);
    // 1e-320 is subnormal, and 10/1e-320 is 1e321, which is past the double maximum of about
    // 1.8e308, so the ratio stage reports Overflow.
    row("B/z overflows", "1e-320", "10", "100", K::Overflow, 0);
    // z -0.001 gives ratio -10000, which the ratio stage accepts; the exponential in the factor
    // stage then overflows.
    row("exp overflows", "-0.001", "10", "100", K::Overflow, 1);
    row("unreadable q", "5", "10", "", K::Unreadable, 2);
    // z -0.03 gives ratio about -333 and a large negative K, and multiplying it by q 1e300
    // overflows only in the pressure stage.
    row("qz overflows", "-0.03", "10", "1e300", K::Overflow, 2);
}

void TestDepthTable::failures()
{
    QFETCH(QString, z);
    QFETCH(QString, B);
    QFETCH(QString, q);
    QFETCH(CalculationError::Kind, kind);
    QFETCH(int, stage);

    DepthTable table;
    // Slot 3 is first filled from z 5, so that before holds finite numbers that a failing stage
    // must leave as they were.
    DepthRow &row = table.slot(3);
    row = computed("5");
    const DepthRow before = row;
    row.depthText = z;
    int done = 0;
    try {
        computeRatio(row, B, QStringLiteral("The depth z(m)"), C);
        ++done;
        computeFactor(row);
        ++done;
        computePressure(row, q, C);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), kind);
        QVERIFY(!error.message().isEmpty());
    }
    QCOMPARE(done, stage);
    // Only stages that finished may have changed their field. qz is always checked, because every
    // row throws at or before the pressure stage.
    if (stage <= 0)
        QCOMPARE(row.ratio, before.ratio);
    if (stage <= 1)
        QCOMPARE(row.K, before.K);
    QCOMPARE(row.qz, before.qz);
}

void TestDepthTable::tableSlots_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("exists");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("50") << 50 << true;
    QTest::newRow("51") << 51 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestDepthTable::tableSlots()
{
    QFETCH(int, number);
    QFETCH(bool, exists);
    DepthTable table;
    // The const reference exercises the const overload of slot as well.
    const DepthTable &constTable = table;
    if (exists) {
        table.slot(number).depthText = QStringLiteral("7");
        QCOMPARE(constTable.slot(number).depthText, QStringLiteral("7"));
        return;
    }
    // Numbers outside the table, here 0, 51 and -1, throw from both overloads.
    QVERIFY_THROWS_EXCEPTION(CalculationError, table.slot(number));
    QVERIFY_THROWS_EXCEPTION(CalculationError, constTable.slot(number));
}

void TestDepthTable::depthTextKeptAsTyped()
{
    // The depth text is stored exactly as typed, while parsing accepts the spaces and the ".0", so
    // both rows compute the same numbers.
    const DepthRow five = computed("5");
    const DepthRow fivePointZero = computed(" 5.0 ");
    QCOMPARE(fivePointZero.depthText, QStringLiteral(" 5.0 "));
    QCOMPARE(fivePointZero.ratio, five.ratio);
    QCOMPARE(fivePointZero.K, five.K);
    QCOMPARE(fivePointZero.qz, five.qz);
}

QTEST_GUILESS_MAIN(TestDepthTable)
#include "tst_depthtable.moc"
