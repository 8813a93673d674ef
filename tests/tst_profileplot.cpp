// The profile's arithmetic without a window: which depths are drawn, the
// ranges of both axes, the curves, and where a value lands in pixels; the
// table beside it and the text it copies.
#include "AxisTicks.h"
#include "Boussinesq.h"
#include "DepthTable.h"
#include "LabelPlacement.h"
#include "LeaderGeometry.h"
#include "Oracles.h"
#include "ProfilePlot.h"
#include "RunTable.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A finished run of these depths, as the run computes them (q = 100, B = 10).
FinishedRun runOf(const QStringList &depths, const QLocale &locale = QLocale::c())
{
    const NumberSymbols symbols = NumberSymbols::of(locale);
    const DepthTable table = tableOfRun(depths, u"100"_s, u"10"_s, symbols);
    return finishedRunOf(table, int(depths.size()), u"100"_s, u"10"_s, symbols);
}

// A run's depths as the plot lays them out: z from 0 to `deepest` down
// `area`, qz from the README's K (at most 1) with q = 100, B = 10, from -20 to
// 100 across.
std::vector<QPointF> laidOut(const QList<double> &depths, const QRectF &area, double deepest)
{
    std::vector<QPointF> points;
    for (const double z : depths) {
        const double K = Oracles::fittedK(10 / z);
        points.emplace_back(area.left() + (100 * K + 20) / 120 * area.width(),
                            area.top() + z / deepest * area.height());
    }
    return points;
}

// How far apart two rectangles are: the larger of the gaps across and down,
// negative where they overlap.
double apart(const QRectF &a, const QRectF &b)
{
    return std::max(std::max(a.left() - b.right(), b.left() - a.right()),
                    std::max(a.top() - b.bottom(), b.top() - a.bottom()));
}

// Where two segments cross, if they do (parallel ones never count).
std::optional<QPointF> crossing(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const QPointF r = b - a, s = d - c;
    const double denominator = r.x() * s.y() - r.y() * s.x();
    if (std::abs(denominator) < 1e-12)
        return {};
    const QPointF ac = c - a;
    const double t = (ac.x() * s.y() - ac.y() * s.x()) / denominator;
    const double u = (ac.x() * r.y() - ac.y() * r.x()) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return {};
    return a + t * r;
}

// The vertical stress under the centre of a uniformly loaded square, over
// q: Boussinesq's point load 3 q z³ / (2 π R⁵) summed over the square by
// Simpson's rule in both directions, a quarter of it taken four times.
double integratedCentreFactor(double B, double z)
{
    constexpr int Steps = 64; // even
    const double h = B / 2 / Steps;
    auto weight = [](int i) { return i == 0 || i == Steps ? 1.0 : i % 2 ? 4.0 : 2.0; };
    double sum = 0;
    for (int i = 0; i <= Steps; ++i) {
        for (int j = 0; j <= Steps; ++j) {
            const double x = i * h, y = j * h;
            const double R = std::sqrt(x * x + y * y + z * z);
            sum += weight(i) * weight(j) * 3 * z * z * z / (2 * std::numbers::pi * std::pow(R, 5));
        }
    }
    return 4 * sum * h * h / 9;
}

} // namespace

class TestProfilePlot : public QObject
{
    Q_OBJECT

private slots:
    void curvesMeetKnownValues_data();
    void curvesMeetKnownValues();
    void rangesAndPlaces_data();
    void rangesAndPlaces();
    void ticks_data();
    void ticks();
    void ticksBounded_data();
    void ticksBounded();
    void qzAxisOnItsTicks_data();
    void qzAxisOnItsTicks();
    void ticksThatFit_data();
    void ticksThatFit();
    void influenceDepth_data();
    void influenceDepth();
    void centreFactorAtTheBase();
    void cornerFactor_data();
    void cornerFactor();
    void labels_data();
    void labels();
    void labelsOffLines_data();
    void labelsOffLines();
    void leaderEnd_data();
    void leaderEnd();
    void mapping_data();
    void mapping();
    void table_data();
    void table();
    void copiedText();
};

// qz from the README's formula and from the tables of elastic stresses, not
// from the code under test.
void TestProfilePlot::curvesMeetKnownValues_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("method");
    QTest::addColumn<double>("elastic");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("base") << 0.0 << 100.0 << 100.0 << 1e-9;
    // K held at 1 near the base: 1.002 - 1.33 exp(-10/1.379) > 1.
    // Elastic values from the tables of stresses under the centre of a square.
    QTest::newRow("z = 1, K held") << 1.0 << 100.0 << 99.4 << 0.1;
    QTest::newRow("z = B/2") << 5.0 << 69.0123 << 70.1 << 0.1;
    QTest::newRow("z = B") << 10.0 << 35.7953 << 33.6 << 0.05;
    QTest::newRow("z = 2B") << 20.0 << 7.6483 << 10.8 << 0.05;
    QTest::newRow("z = 3B, negative") << 30.0 << -4.2416 << 5.1 << 0.05;
}

void TestProfilePlot::curvesMeetKnownValues()
{
    QFETCH(double, z);
    QFETCH(double, method);
    QFETCH(double, elastic);
    QFETCH(double, tolerance);
    QVERIFY2(std::abs(ProfilePlot::methodPressure(100, 10, z) - method) < 1e-3,
             qPrintable(QString::number(ProfilePlot::methodPressure(100, 10, z))));
    QVERIFY2(std::abs(ProfilePlot::elasticPressure(100, 10, z) - elastic) < tolerance,
             qPrintable(QString::number(ProfilePlot::elasticPressure(100, 10, z))));

    // The curves run from the base down the whole depth range, the depth
    // always increasing, through this value.
    const FinishedRun none;
    for (const auto &curve : {ProfilePlot::methodCurve(none), ProfilePlot::elasticCurve(none)}) {
        QCOMPARE(curve.front().y(), 0.0);
        QCOMPARE(curve.back().y(), 40.0);
        for (std::size_t i = 1; i < curve.size(); ++i)
            QVERIFY(curve[i].y() > curve[i - 1].y());
    }
}

void TestProfilePlot::rangesAndPlaces_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<double>("deepest");
    QTest::addColumn<double>("qzLow");
    QTest::addColumn<double>("qzHigh");
    QTest::addColumn<QString>("places"); // D drawn, N not positive, B below the plot

    // With no run, 0 to 4·B; at 4·B qz = 100 (1.002 - 1.33 exp(-0.25/1.379)) = -10.75,
    // so the qz axis runs from -20 to 100 in steps of 20.
    QTest::newRow("before any run") << QStringList{} << 40.0 << -20.0 << 100.0 << "";
    QTest::newRow("three depths") << QStringList{"5", "10", "20"} << 40.0 << -20.0 << 100.0
                                  << "DDD";
    // 6·B: qz there is 100 (1.002 - 1.33 exp(-1/(6 · 1.379))) = -17.65.
    QTest::newRow("deeper than 4B") << QStringList{"5", "60"} << 60.0 << -20.0 << 100.0 << "DD";
    // 10·B: 100 (1.002 - 1.33 exp(-0.1/1.379)) = -23.50 at the bottom; steps
    // of 20 would need -40 to 100, seven of them, so steps of 25: -25 to 100.
    QTest::newRow("at 10B") << QStringList{"100"} << 100.0 << -25.0 << 100.0 << "D";
    // Deeper than 10·B: the depth is left off, and the plot reaches only as
    // deep as what it draws.
    QTest::newRow("below 10B") << QStringList{"150", "20"} << 40.0 << -20.0 << 100.0 << "BD";
    QTest::newRow("all below 10B") << QStringList{"200", "150"} << 40.0 << -20.0 << 100.0 << "BB";
    QTest::newRow("below 10B and at 6B")
        << QStringList{"150", "60"} << 60.0 << -20.0 << 100.0 << "BD";
    QTest::newRow("negative depth") << QStringList{"-5", "10"} << 40.0 << -20.0 << 100.0 << "ND";
    // z = -0.5 has qz = -1.6e5 or so: not drawn, so the axis stays as it was.
    QTest::newRow("tiny negative depth") << QStringList{"-0.5"} << 40.0 << -20.0 << 100.0 << "N";
}

void TestProfilePlot::rangesAndPlaces()
{
    QFETCH(QStringList, depths);
    QFETCH(double, deepest);
    QFETCH(double, qzLow);
    QFETCH(double, qzHigh);
    QFETCH(QString, places);

    const FinishedRun run = runOf(depths);
    QCOMPARE(run.q, 100.0);
    QCOMPARE(run.B, 10.0);
    QString seen;
    for (const RunDepth &depth : run.depths)
        seen += depth.place == RunDepth::Place::Drawn         ? u'D'
                : depth.place == RunDepth::Place::NotPositive ? u'N'
                                                              : u'B';
    QCOMPARE(seen, places);
    const AxisRange depth = ProfilePlot::depthRange(run);
    QCOMPARE(depth.low, 0.0);
    QCOMPARE(depth.high, deepest);
    const AxisRange pressure = ProfilePlot::pressureRange(run);
    QCOMPARE(pressure.low, qzLow);
    QCOMPARE(pressure.high, qzHigh);
}

void TestProfilePlot::ticks_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("qz") << -20.0 << 100.0 << 6 << QList<double>{-20, 0, 20, 40, 60, 80, 100};
    QTest::newRow("depth to 4B") << 0.0 << 40.0 << 8
                                 << QList<double>{0, 5, 10, 15, 20, 25, 30, 35, 40};
    QTest::newRow("depth to 73 m")
        << 0.0 << 73.0 << 8 << QList<double>{0, 10, 20, 30, 40, 50, 60, 70};
    // 0.2 takes eight steps; 0.25 is not whole and 0.5 leaves more than one step.
    QTest::newRow("fractions") << -0.5 << 1.0 << 6 << QList<double>{-0.5, 0, 0.5, 1.0};
    // 150 / 6 = 25 exactly: steps of 25, not of 50.
    QTest::newRow("-50 to 100 in 25s")
        << -50.0 << 100.0 << 6 << QList<double>{-50, -25, 0, 25, 50, 75, 100};
    // Steps of 20 would need -40 to 100: seven.
    QTest::newRow("-23.5 to 100") << -23.5 << 100.0 << 6 << QList<double>{0, 25, 50, 75, 100};
    QTest::newRow("0 to 100, four") << 0.0 << 100.0 << 4 << QList<double>{0, 25, 50, 75, 100};
    // 0.25 would make four steps, but 0.5 makes two: 2.5 below 25 is not needed.
    QTest::newRow("0 to 1, four") << 0.0 << 1.0 << 4 << QList<double>{0, 0.5, 1};
    // 5 would leave one step and 2 would take three: 2.5 is needed.
    QTest::newRow("0 to 5, two") << 0.0 << 5.0 << 2 << QList<double>{0, 2.5, 5};
    // 10 takes ten steps (0 to 100); 20 takes five (0 to 100), ticks inside only.
    QTest::newRow("3 to 97") << 3.0 << 97.0 << 5 << QList<double>{20, 40, 60, 80};
    // Printed as 0.3, not as 3 × 0.1.
    QTest::newRow("tenths") << 0.0 << 0.5 << 5 << QList<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5};
    QTest::newRow("thousandths") << 0.0 << 0.003 << 3 << QList<double>{0, 0.001, 0.002, 0.003};
    QTest::newRow("0.05s") << 0.1 << 0.35 << 5 << QList<double>{0.1, 0.15, 0.2, 0.25, 0.3, 0.35};
    QTest::newRow("none wanted, one") << 0.0 << 10.0 << 0 << QList<double>{0, 10};
    QTest::newRow("zero span") << 5.0 << 5.0 << 6 << QList<double>{5};
    QTest::newRow("upside down") << 5.0 << 1.0 << 6 << QList<double>{};
}

void TestProfilePlot::ticks()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, wanted);
    QFETCH(QList<double>, expected);
    const std::vector<double> got = AxisTicks::ticks({low, high}, wanted);
    QCOMPARE(qsizetype(got.size()), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Exactly: 0.3 as the axis prints it, not 3 × 0.1.
        QVERIFY2(got[i] == expected[qsizetype(i)], qPrintable(QString::number(got[i], 'g', 17)));
        QVERIFY(!std::signbit(got[i]) || got[i] < 0); // no "-0" on an axis
    }
}

// Ranges no axis of a sane run has: never a tick more than asked for plus
// one, never a tick outside the range, and an answer at once.
void TestProfilePlot::ticksBounded_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("least"); // ticks there must be at least
    constexpr double Most = std::numeric_limits<double>::max();
    constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // Wider than the largest double: 1e308 steps would end at ±2e308, so
    // 5e307 steps with seven ticks inside, -1.5e308 to 1.5e308.
    QTest::newRow("wider than a double") << -1.7e308 << 1.7e308 << 6 << 7;
    QTest::newRow("all the doubles, one") << -Most << Most << 1 << 0;
    QTest::newRow("all the doubles, eight") << -Most << Most << 8 << 3;
    QTest::newRow("top of the doubles") << 1e308 << Most << 6 << 1;
    QTest::newRow("NaN low") << Nan << 100.0 << 6 << 0;
    QTest::newRow("NaN high") << 0.0 << Nan << 6 << 0;
    QTest::newRow("infinite high") << 0.0 << Inf << 6 << 0;
    QTest::newRow("both infinite") << -Inf << Inf << 6 << 0;
    QTest::newRow("zero span far out") << 1e300 << 1e300 << 6 << 0;
    QTest::newRow("zero span at 0") << 0.0 << 0.0 << 6 << 1;
    // A span too fine for doubles so far from zero: 1e17 + 64 in steps of 25.
    QTest::newRow("fine far out") << 1e17 << 1e17 + 64 << 6 << 2;
    QTest::newRow("tiny span") << 0.0 << 1e-320 << 6 << 2;
    // Too small to halve: no step, and no arithmetic past the doubles' end.
    QTest::newRow("smallest span") << 0.0 << std::numeric_limits<double>::denorm_min() << 6 << 0;
    QTest::newRow("straddling, one") << -20.0 << 100.0 << 1 << 2;
}

void TestProfilePlot::ticksBounded()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, wanted);
    QFETCH(int, least);
    const double step = AxisTicks::stepFor({low, high}, wanted).size;
    QVERIFY2(std::isfinite(step) && step > 0, qPrintable(QString::number(step)));
    const std::vector<double> got = AxisTicks::ticks({low, high}, wanted);
    QVERIFY2(got.size() <= std::size_t(std::max(wanted, 1)) + 1,
             qPrintable(QString::number(got.size())));
    QVERIFY2(int(got.size()) >= least, qPrintable(QString::number(got.size())));
    for (std::size_t i = 0; i < got.size(); ++i) {
        QVERIFY(std::isfinite(got[i]));
        QVERIFY(got[i] >= low - step * 1e-6 && got[i] <= high + step * 1e-6);
        if (i > 0)
            QVERIFY(got[i] > got[i - 1]);
    }
}

// The qz axis ends on ticks of the very step its ticks then take, whatever
// room there is for them.
void TestProfilePlot::qzAxisOnItsTicks_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::newRow("before any run") << QStringList{};
    QTest::newRow("at 10B") << QStringList{"100"};
    QTest::newRow("deeper than 4B") << QStringList{"5", "60"};
    QTest::newRow("shallow") << QStringList{"2.5", "30"};
}

void TestProfilePlot::qzAxisOnItsTicks()
{
    QFETCH(QStringList, depths);
    const FinishedRun run = runOf(depths);
    for (int wanted = 2; wanted <= 12; ++wanted) {
        const AxisRange range = ProfilePlot::pressureRange(run, wanted);
        const std::vector<double> ticks = AxisTicks::ticks(range, wanted);
        const QString at = u"%1 wanted: %2 to %3"_s.arg(wanted).arg(range.low).arg(range.high);
        QVERIFY2(ticks.size() >= 2 && ticks.size() <= std::size_t(wanted) + 1, qPrintable(at));
        QVERIFY2(ticks.front() == range.low && ticks.back() == range.high, qPrintable(at));
        // Every qz of the curves inside: at 10·B the method falls to -23.50.
        QVERIFY2(range.low <= (depths.isEmpty() ? -10.75 : -4.24) && range.high >= 100,
                 qPrintable(at));
        const double step = AxisTicks::stepFor(range, wanted).size;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            QVERIFY2(std::abs(ticks[i] - ticks[i - 1] - step) < 1e-9 * step, qPrintable(at));
    }
}

// As many intervals as numbers `extent` wide, `gap` apart, fit between
// their ticks: the ticks then never crowd the numbers.
void TestProfilePlot::ticksThatFit_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("extent");
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("expected");
    QTest::newRow("400 px, 30 + 10") << 400.0 << 30.0 << 10.0 << 10;
    QTest::newRow("100 px, 30 + 5") << 100.0 << 30.0 << 5.0 << 2;
    QTest::newRow("just one") << 35.0 << 30.0 << 5.0 << 1;
    QTest::newRow("shorter than a number") << 20.0 << 30.0 << 5.0 << 1;
    QTest::newRow("no length") << 0.0 << 30.0 << 5.0 << 1;
    QTest::newRow("NaN length") << std::numeric_limits<double>::quiet_NaN() << 30.0 << 5.0 << 1;
    QTest::newRow("endless") << std::numeric_limits<double>::infinity() << 30.0 << 5.0 << 1000;
    QTest::newRow("numbers of no size") << 100.0 << 0.0 << 0.0 << 1;
}

void TestProfilePlot::ticksThatFit()
{
    QFETCH(double, length);
    QFETCH(double, extent);
    QFETCH(double, gap);
    QFETCH(int, expected);
    const int fit = AxisTicks::ticksThatFit(length, extent, gap);
    QCOMPARE(fit, expected);
    if (!(length > 0 && std::isfinite(length)))
        return;
    // Along the qz axis, -20 to 100 over `length` pixels.
    const std::vector<double> ticks = AxisTicks::ticks({-20, 100}, fit);
    QVERIFY(!ticks.empty());
    for (std::size_t i = 1; i < ticks.size() && fit > 1; ++i)
        QVERIFY((ticks[i] - ticks[i - 1]) / 120 * length >= extent + gap - 1e-9);
}

// Where the stress under the centre falls to a fraction of q, against
// Boussinesq's point load summed over the square and solved here by halving.
void TestProfilePlot::influenceDepth_data()
{
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("roughly"); // NaN: no such depth
    QTest::newRow("20 %, B = 10: about 1.5 B") << 10.0 << 0.2 << 15.0;
    QTest::newRow("10 %, B = 10: about 2 B") << 10.0 << 0.1 << 20.0;
    QTest::newRow("20 %, B = 2") << 2.0 << 0.2 << 3.0;
    QTest::newRow("half, B = 10: about B / 1.4") << 10.0 << 0.5 << 7.0;
    QTest::newRow("all of q") << 10.0 << 1.0 << qQNaN();
    QTest::newRow("none of q") << 10.0 << 0.0 << qQNaN();
    QTest::newRow("no footing") << 0.0 << 0.2 << qQNaN();
    QTest::newRow("NaN side") << qQNaN() << 0.2 << qQNaN();
}

void TestProfilePlot::influenceDepth()
{
    QFETCH(double, B);
    QFETCH(double, fraction);
    QFETCH(double, roughly);
    const double got = exactCentreDepth(fraction, B);
    if (std::isnan(roughly)) {
        QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        return;
    }
    QVERIFY2(std::abs(got - roughly) < 0.15 * roughly, qPrintable(QString::number(got)));
    // The oracle falls with depth: halve [B/10, 10 B] until it is millimetres wide.
    double shallow = B / 10, deep = 10 * B;
    QVERIFY(integratedCentreFactor(B, shallow) > fraction &&
            integratedCentreFactor(B, deep) < fraction);
    while (deep - shallow > 1e-5)
        (integratedCentreFactor(B, (shallow + deep) / 2) > fraction ? shallow : deep) =
            (shallow + deep) / 2;
    QVERIFY2(
        std::abs(got - (shallow + deep) / 2) < 0.01,
        qPrintable(u"%1 against %2"_s.arg(got, 0, 'f', 4).arg((shallow + deep) / 2, 0, 'f', 4)));
}

// Right at the base the corners' sides grow past any double: the factor is
// still a number, and q there.
void TestProfilePlot::centreFactorAtTheBase()
{
    for (const double zOverB : {1e-320, 1e-300, 1e-160, 1e-155, 1e-10}) {
        const double factor = exactCentreFactor(zOverB);
        QVERIFY2(std::isfinite(factor) && std::abs(factor - 1) < 1e-9,
                 qPrintable(u"%1: %2"_s.arg(zOverB).arg(factor)));
    }
    // Never rising with depth, from the base to 1000 B.
    double above = 1;
    for (int i = -3000; i <= 30; ++i) {
        const double factor = exactCentreFactor(std::pow(10.0, i / 10.0));
        QVERIFY2(factor <= above && factor >= 0, qPrintable(QString::number(i / 10.0)));
        above = factor;
    }
    QCOMPARE(newmarkCornerFactor(1e200, 1e200), 0.25);
    QCOMPARE(newmarkCornerFactor(INFINITY, INFINITY), 0.25);
}

// Newmark's corner influence values as the tables give them.
void TestProfilePlot::cornerFactor_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("expected");
    QTest::newRow("1, 1") << 1.0 << 1.0 << 0.1752;
    QTest::newRow("1, 2") << 1.0 << 2.0 << 0.1999;
    QTest::newRow("0.5, 0.5") << 0.5 << 0.5 << 0.0840;
    QTest::newRow("2, 2") << 2.0 << 2.0 << 0.2325;
    QTest::newRow("0.2, 0.2") << 0.2 << 0.2 << 0.0179;
    // A strip without end: (1/2 + π/4) / (2π).
    QTest::newRow("endless, 1") << double(INFINITY) << 1.0 << 0.2046;
}

void TestProfilePlot::cornerFactor()
{
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(double, expected);
    for (const double got : {newmarkCornerFactor(m, n), newmarkCornerFactor(n, m)})
        QVERIFY2(std::abs(got - expected) < 0.00005, qPrintable(QString::number(got, 'f', 6)));
}

// Runs laid out as the plot lays them out (400 × 300 at (60, 20), z from 0
// to 40 m unless deeper, labels 38 × 14, discs of radius 3, 2 px apart).
void TestProfilePlot::labels_data()
{
    QTest::addColumn<QList<double>>("depths");
    QTest::addColumn<double>("deepest");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QList<QRectF>>("keepClear");
    QTest::addColumn<QString>("leaders"); // none, some
    QTest::addColumn<bool>("untangled");
    QTest::addColumn<QSizeF>("label"); // no leader under a label or across another

    const QRectF plot(60, 20, 400, 300);
    const QList<double> run{1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30};
    QList<double> metre, fifty, crowded, equal;
    for (int i = 0; i < 10; ++i)
        metre << 10 + i / 10.0;
    for (int i = 1; i <= 50; ++i) {
        fifty << i;
        crowded << i / 10.0;
    }
    equal << 5 << 10 << 10 << 10 << 10 << 20;
    QTest::newRow("5, 10, 20") << QList<double>{5, 10, 20} << 40.0 << plot << QList<QRectF>{}
                               << "none" << true;
    QTest::newRow("a typical run") << run << 40.0 << plot << QList<QRectF>{} << "some" << true;
    QTest::newRow("ten within a metre")
        << metre << 40.0 << plot << QList<QRectF>{} << "some" << true;
    QTest::newRow("fifty, 1 to 50 m")
        << fifty << 50.0 << plot << QList<QRectF>{} << "some" << false;
    QTest::newRow("fifty within 5 m")
        << crowded << 40.0 << plot << QList<QRectF>{} << "some" << false;
    QTest::newRow("equal depths") << equal << 40.0 << plot << QList<QRectF>{} << "some" << true;
    QTest::newRow("at the base") << QList<double>{1e-9, 0.5, 20} << 40.0 << plot << QList<QRectF>{}
                                 << "any" << true;
    QTest::newRow("at the bottom")
        << QList<double>{5, 38, 40} << 40.0 << plot << QList<QRectF>{} << "any" << true;
    QTest::newRow("small area") << run << 40.0 << QRectF(10, 10, 160, 120) << QList<QRectF>{}
                                << "some" << false;
    // A legend in the lower right and the axis numbers along the top.
    QTest::newRow("kept clear") << run << 40.0 << plot
                                << QList<QRectF>{QRectF(330, 250, 120, 60), QRectF(60, 20, 400, 12)}
                                << "some" << true;
}

void TestProfilePlot::labels()
{
    QFETCH(QList<double>, depths);
    QFETCH(double, deepest);
    QFETCH(QRectF, area);
    QFETCH(QList<QRectF>, keepClear);
    QFETCH(QString, leaders);
    QFETCH(bool, untangled);
    constexpr double Radius = 3, Gap = 2;
    const std::vector<QPointF> points = laidOut(depths, area, deepest);
    const std::vector<QSizeF> sizes(points.size(), QSizeF(38, 14));
    const std::vector<QRectF> clear(keepClear.begin(), keepClear.end());
    const std::vector<LabelPlacement::Placed> placed =
        LabelPlacement::place(points, sizes, area, Radius, Gap, clear);
    QCOMPARE(placed.size(), points.size());
    // Where no layout keeps every leader clear, none is placed: the page
    // then asks for fewer.
    if (!untangled) {
        QVERIFY2(std::all_of(placed.begin(), placed.end(),
                             [](const auto &label) { return label.box.isEmpty(); }),
                 "labels placed where not all fit untangled");
        return;
    }

    const QRectF room = area.adjusted(Gap, Gap, -Gap, -Gap);
    int led = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const QRectF &box = placed[i].box;
        const QString which = u"label %1 at %2, %3"_s.arg(i).arg(box.x()).arg(box.y());
        QVERIFY2(!box.isEmpty() && box.size() == sizes[i], qPrintable(which));
        QVERIFY2(box.left() >= room.left() - 1e-6 && box.right() <= room.right() + 1e-6 &&
                     box.top() >= room.top() - 1e-6 && box.bottom() <= room.bottom() + 1e-6,
                 qPrintable(which));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(apart(box, placed[j].box) >= Gap - 1e-6,
                     qPrintable(which + u" and %1"_s.arg(j)));
        for (const QPointF &point : points) {
            const QRectF disc(point - QPointF(Radius, Radius), QSizeF(2 * Radius, 2 * Radius));
            QVERIFY2(apart(box, disc) >= Gap - 1e-6, qPrintable(which));
        }
        for (const QRectF &rect : clear)
            QVERIFY2(apart(box, rect) >= Gap - 1e-6, qPrintable(which));
        if (placed[i].leader) {
            ++led;
        } else {
            // Beside its point: against the ring a gap round its disc.
            const double dx =
                std::max({box.left() - points[i].x(), 0.0, points[i].x() - box.right()});
            const double dy =
                std::max({box.top() - points[i].y(), 0.0, points[i].y() - box.bottom()});
            QVERIFY2(std::hypot(dx, dy) <= Radius + Gap + 1e-6, qPrintable(which));
        }
    }
    if (leaders == u"none")
        QCOMPARE(led, 0);
    else if (leaders == u"some")
        QVERIFY2(led > 0, "crowded, yet every label beside its point");

    // Labels in a column in depth order, each at its point's height where the others let it.
    QString outOfOrder;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const QRectF &a = placed[i].box, &b = placed[j].box;
            if (placed[i].leader && placed[j].leader && a.right() == b.right() &&
                a.left() == b.left() && points[i].y() < points[j].y() && !(a.top() < b.top()))
                outOfOrder += u" %1/%2"_s.arg(i).arg(j);
        }
    }
    QVERIFY2(outOfOrder.isEmpty(), qPrintable(outOfOrder));

    // Each leader, from the edge of its point's disc to its label, passes
    // under no other label, no kept-clear rectangle but one its point is
    // in, and across no other leader outside the discs drawn over them.
    const auto tanglesOf = [&](const std::vector<LabelPlacement::Placed> &layout) {
        QStringList tangles;
        // Each leader's pieces: from the disc's edge level to its bend, then
        // to the middle of its label's side facing the point.
        std::vector<std::vector<std::pair<QPointF, QPointF>>> lines(layout.size());
        const auto led = [&](std::size_t i) {
            return layout[i].leader && !layout[i].box.isEmpty();
        };
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (!led(i))
                continue;
            const QPointF end = LabelPlacement::leaderEnd(layout[i].box, points[i]);
            const QPointF bend = layout[i].bend;
            if (bend != points[i] && bend.y() != points[i].y())
                tangles << u"leader %1 does not leave its point level"_s.arg(i);
            const QPointF first = bend == points[i] ? end : bend;
            const QPointF towards = first - points[i];
            const double length = std::hypot(towards.x(), towards.y());
            if (length <= Radius) {
                tangles << u"label %1 on its own point"_s.arg(i);
                continue;
            }
            lines[i].emplace_back(points[i] + towards * (Radius / length), first);
            if (first != end)
                lines[i].emplace_back(first, end);
        }
        const auto underADisc = [&](QPointF at) {
            return std::any_of(points.begin(), points.end(), [&](QPointF p) {
                return std::hypot(at.x() - p.x(), at.y() - p.y()) <= Radius + 1e-6;
            });
        };
        for (std::size_t i = 0; i < layout.size(); ++i) {
            for (const auto &[from, to] : lines[i]) {
                for (std::size_t j = 0; j < layout.size(); ++j) {
                    if (j != i && LeaderGeometry::entersRect(from, to, layout[j].box))
                        tangles << u"leader %1 under label %2"_s.arg(i).arg(j);
                    // Leaders of one point (equal depths) may share their way.
                    if (j <= i || points[j] == points[i])
                        continue;
                    for (const auto &[theirFrom, theirTo] : lines[j]) {
                        const auto at = crossing(from, to, theirFrom, theirTo);
                        if (at && !underADisc(*at))
                            tangles << u"leaders %1 and %2 cross"_s.arg(i).arg(j);
                    }
                }
                for (const QRectF &rect : clear) {
                    if (LeaderGeometry::entersRect(from, to, rect) && !rect.contains(points[i]))
                        tangles << u"leader %1 under a kept-clear rectangle"_s.arg(i);
                }
            }
        }
        return tangles;
    };
    const QStringList tangles = tanglesOf(placed);
    QVERIFY2(tangles.isEmpty(), qPrintable(tangles.join(u", "_s)));

    // The same every time.
    const std::vector<LabelPlacement::Placed> again =
        LabelPlacement::place(points, sizes, area, Radius, Gap, clear);
    for (std::size_t i = 0; i < placed.size(); ++i)
        QVERIFY(again[i].box == placed[i].box && again[i].leader == placed[i].leader);
}

// The page's lines kept clear: the curve through the points, a second one
// beside it and a level line across, in the plot of the runs above.
void TestProfilePlot::labelsOffLines_data()
{
    QTest::addColumn<QList<double>>("depths");
    QTest::addColumn<double>("level"); // m: the level line's depth

    QList<double> halves, metre;
    for (int i = 1; i <= 6; ++i)
        halves << i / 2.0;
    for (int i = 0; i < 10; ++i)
        metre << 13 + i / 10.0;
    QTest::newRow("one depth on the level line") << QList<double>{14} << 14.0;
    QTest::newRow("one depth") << QList<double>{5} << 14.0;
    QTest::newRow("a typical run")
        << QList<double>{1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30} << 14.0;
    QTest::newRow("0.5 to 3 m") << halves << 20.0;
    QTest::newRow("ten within a metre, by the level line") << metre << 14.0;
}

void TestProfilePlot::labelsOffLines()
{
    QFETCH(QList<double>, depths);
    QFETCH(double, level);
    constexpr double Radius = 3, Gap = 2;
    const QRectF area(60, 20, 400, 300);
    const std::vector<QPointF> points = laidOut(depths, area, 40);
    const std::vector<QSizeF> sizes(points.size(), QSizeF(38, 14));
    // The curve through the points, every tenth of a metre, a second one
    // 15 pixels right of it, and the level line.
    QPolygonF curve, beside;
    for (int i = 1; i <= 400; ++i) {
        const QPointF at = laidOut({i / 10.0}, area, 40).front();
        curve << at;
        beside << at + QPointF(15, 0);
    }
    const double y = area.top() + level / 40 * area.height();
    const QPolygonF across({QPointF(area.left(), y), QPointF(area.right(), y)});
    LineIndex lines;
    for (const QPolygonF &line : {curve, beside, across})
        lines.add(line);
    const std::vector<LabelPlacement::Placed> placed =
        LabelPlacement::place(points, sizes, area, Radius, Gap, {}, lines);
    QCOMPARE(placed.size(), points.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const QRectF &box = placed[i].box;
        const QString which = u"label %1 at %2, %3"_s.arg(i).arg(box.x()).arg(box.y());
        QVERIFY2(!box.isEmpty(), qPrintable(which + u" not placed"_s));
        // A gap round it, less a hair for rounding, that no line enters.
        const QRectF around = box.adjusted(-0.99 * Gap, -0.99 * Gap, 0.99 * Gap, 0.99 * Gap);
        for (const QPolygonF &line : {curve, beside, across})
            for (qsizetype k = 1; k < line.size(); ++k)
                QVERIFY2(!LeaderGeometry::entersRect(line[k - 1], line[k], around),
                         qPrintable(which +
                                    u" on a line near %1, %2"_s.arg(line[k].x()).arg(line[k].y())));
        if (!placed[i].leader)
            continue;
        const std::vector<QPointF> leader =
            LabelPlacement::leaderLine(placed[i], points[i], Radius);
        for (std::size_t k = 1; k < leader.size(); ++k) {
            for (std::size_t j = 0; j < placed.size(); ++j) {
                QVERIFY2(j == i ||
                             !LeaderGeometry::entersRect(leader[k - 1], leader[k], placed[j].box),
                         qPrintable(u"the leader of %1 under label %2"_s.arg(i).arg(j)));
                const std::vector<QPointF> theirs =
                    placed[j].leader ? LabelPlacement::leaderLine(placed[j], points[j], Radius)
                                     : std::vector<QPointF>();
                for (std::size_t m = 1; j > i && m < theirs.size(); ++m)
                    QVERIFY2(
                        !LeaderGeometry::cross(leader[k - 1], leader[k], theirs[m - 1], theirs[m]),
                        qPrintable(u"the leaders of %1 and %2 cross"_s.arg(i).arg(j)));
            }
        }
    }
}

void TestProfilePlot::leaderEnd_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("end");
    // The box is (100, 50) to (140, 64).
    QTest::newRow("left") << QPointF(50, 57) << QPointF(100, 57);
    QTest::newRow("left and above") << QPointF(90, 0) << QPointF(100, 57);
    QTest::newRow("right and below") << QPointF(200, 100) << QPointF(140, 57);
    QTest::newRow("above") << QPointF(110, 20) << QPointF(120, 50);
    QTest::newRow("below") << QPointF(139, 90) << QPointF(120, 64);
    QTest::newRow("inside") << QPointF(105, 55) << QPointF(120, 57);
}

void TestProfilePlot::leaderEnd()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, end);
    QCOMPARE(LabelPlacement::leaderEnd(QRectF(100, 50, 40, 14), point), end);
}

// Pixels worked out by hand for a plot 400 × 300 at (100, 50), qz from -20
// to 100 across and depth from 0 to 40 down.
void TestProfilePlot::mapping_data()
{
    QTest::addColumn<double>("qz");
    QTest::addColumn<double>("z");
    QTest::addColumn<QPointF>("pixel");
    QTest::newRow("top left") << -20.0 << 0.0 << QPointF(100, 50);
    QTest::newRow("bottom right") << 100.0 << 40.0 << QPointF(500, 350);
    QTest::newRow("qz 0 at 2B") << 0.0 << 20.0 << QPointF(100 + 400.0 / 6, 200);
    QTest::newRow("35.80 at B") << 35.8 << 10.0 << QPointF(286, 125);
}

void TestProfilePlot::mapping()
{
    QFETCH(double, qz);
    QFETCH(double, z);
    QFETCH(QPointF, pixel);
    const ProfilePlot::Mapping mapping(QRectF(100, 50, 400, 300), {-20, 100}, {0, 40});
    const QPointF got = mapping.pixel(qz, z);
    QVERIFY2(std::abs(got.x() - pixel.x()) < 1e-9 && std::abs(got.y() - pixel.y()) < 1e-9,
             qPrintable(u"(%1, %2)"_s.arg(got.x()).arg(got.y())));
}

void TestProfilePlot::table_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("C") << u"C"_s << QStringList{"5", " 10 ", "20"}
                       << QList<QStringList>{{"5", "2.00", "0.69", "69.01", ""},
                                             {" 10 ", "1.00", "0.36", "35.80", ""},
                                             {"20", "0.50", "0.08", "7.65", ""}};
    QTest::newRow("not for use")
        << u"C"_s << QStringList{"-5", "150", "30", "20"}
        << QList<QStringList>{
               {"-5", "-2.00", "-4.67", "-466.98", "z ≤ 0: not for use, not drawn"},
               {"150", "0.07", "-0.27", "-26.52", "below 2·B: not for use, off the plot"},
               {"30", "0.33", "-0.04", "-4.24", "below 2·B: not for use"},
               {"20", "0.50", "0.08", "7.65", ""}};
    QTest::newRow("de_DE") << u"de_DE"_s << QStringList{"2,5", "30"}
                           << QList<QStringList>{
                                  {"2,5", "4,00", "0,93", "92,89", ""},
                                  {"30", "0,33", "-0,04", "-4,24", "below 2·B: not for use"}};
    QTest::newRow("ar_EG") << u"ar_EG"_s << QStringList{"١٠"}
                           << QList<QStringList>{{"١٠", "١٫٠٠", "٠٫٣٦", "٣٥٫٨٠", ""}};
}

void TestProfilePlot::table()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, depths);
    QFETCH(QList<QStringList>, rows);
    const QLocale region(locale);
    const QList<QStringList> got = RunTable::rows(runOf(depths, region), NumberSymbols::of(region));
    // Arabic minus signs and marks are the region's own; compared as the region writes them.
    QCOMPARE(got.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList expected = rows[i];
        for (QString &cell : expected)
            cell.replace(u'-', region.negativeSign());
        QCOMPARE(got[i], expected);
    }
}

void TestProfilePlot::copiedText()
{
    const QList<QStringList> rows = {{"5", "2.00", "0.69", "69.01", ""},
                                     {"a\tb\nc", "1.00", "0.36", "35.80", ""}};
    QCOMPARE(RunTable::tabSeparated(rows), u"z(m)\tB/z\tK\tqz(kN/m²)\tNote\n"
                                           "5\t2.00\t0.69\t69.01\t\n"
                                           "a b c\t1.00\t0.36\t35.80\t\n"_s);
}

QTEST_GUILESS_MAIN(TestProfilePlot)
#include "tst_profileplot.moc"
