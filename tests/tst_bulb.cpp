// The pressure bulb's arithmetic: qz/q in the section through the footing's
// centre against the published corner factors and against Boussinesq's point
// load summed over the square, the depth under the centre, the traced
// isobars, and what comes of inputs with no bulb in them.
#include "Boussinesq.h"
#include "PressureBulb.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>

using namespace PressureBulb;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Gauss-Legendre nodes and weights on [-1, 1]: Newton's method on P_n from
// Chebyshev's first guesses.
struct Rule
{
    std::vector<double> nodes, weights;
};

Rule gaussLegendre(int n)
{
    Rule rule;
    for (int k = 1; k <= n; ++k) {
        double t = std::cos(std::numbers::pi * (k - 0.25) / (n + 0.5)), slope = 0;
        for (int step = 0; step < 100; ++step) {
            double p = 1, before = 0;
            for (int j = 1; j <= n; ++j) {
                const double next = ((2 * j - 1) * t * p - (j - 1) * before) / j;
                before = p;
                p = next;
            }
            slope = n * (t * p - before) / (t * t - 1);
            const double move = p / slope;
            t -= move;
            if (std::abs(move) < 1e-16)
                break;
        }
        rule.nodes.push_back(t);
        rule.weights.push_back(2 / ((1 - t * t) * slope * slope));
    }
    return rule;
}

// qz/q at (x, 0, z) under a B x B square centred on the origin: Boussinesq's
// point load, qz = 3 P z³ / (2π R⁵), summed over the square by Gauss-Legendre
// on panels a quarter of the depth wide, where the load under the point
// changes fastest.
double pointLoadsSummed(double B, double x, double z)
{
    static const Rule rule = gaussLegendre(10);
    const int panels = int(std::ceil(B / (z / 4)));
    const double h = B / panels;
    std::vector<double> at, weight;
    for (int p = 0; p < panels; ++p)
        for (std::size_t k = 0; k < rule.nodes.size(); ++k) {
            at.push_back(-B / 2 + h * (p + (rule.nodes[k] + 1) / 2));
            weight.push_back(h / 2 * rule.weights[k]);
        }
    double sum = 0;
    for (std::size_t i = 0; i < at.size(); ++i)
        for (std::size_t j = 0; j < at.size(); ++j) {
            const double dx = x - at[i], dy = at[j];
            const double R2 = dx * dx + dy * dy + z * z;
            sum += weight[i] * weight[j] * 3 * z * z * z /
                   (2 * std::numbers::pi * R2 * R2 * std::sqrt(R2));
        }
    return sum;
}

QString pointText(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 10).arg(p.y(), 0, 'g', 10);
}

} // namespace

class TestBulb : public QObject
{
    Q_OBJECT

private slots:
    void cornerFactors_data();
    void cornerFactors();
    void pointLoads_data();
    void pointLoads();
    void centreDepthSolved_data();
    void centreDepthSolved();
    void isobarsTraced();
    void isobarsCutBySection_data();
    void isobarsCutBySection();
    void sectionAtItsLimits_data();
    void sectionAtItsLimits();
    void centreDepthAtItsLimits_data();
    void centreDepthAtItsLimits();
    void isobarsOfNothing_data();
    void isobarsOfNothing();
    void largestGridIsHeld();
};

// Newmark's corner factors as the tables give them, to four places: under
// the centre four B/2 x B/2 corners (m = n = B/2z), under the middle of an
// edge two B x B/2 corners (m = B/z, n = B/2z).
void TestBulb::cornerFactors_data()
{
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("corners");
    QTest::addColumn<double>("factor");
    QTest::newRow("centre, m = n = 1") << 10.0 << 0.0 << 5.0 << 4 << 0.1752;
    QTest::newRow("centre, m = n = 0.5") << 10.0 << 0.0 << 10.0 << 4 << 0.0840;
    QTest::newRow("centre, m = n = 2") << 4.0 << 0.0 << 1.0 << 4 << 0.2325;
    QTest::newRow("centre, m = n = 0.2") << 2.0 << 0.0 << 5.0 << 4 << 0.0179;
    QTest::newRow("right edge, m = 2, n = 1") << 10.0 << 5.0 << 5.0 << 2 << 0.1999;
    QTest::newRow("left edge, m = 2, n = 1") << 3.0 << -1.5 << 1.5 << 2 << 0.1999;
}

void TestBulb::cornerFactors()
{
    QFETCH(double, B);
    QFETCH(double, x);
    QFETCH(double, z);
    QFETCH(int, corners);
    QFETCH(double, factor);
    const double got = sectionFactor(B, x, z);
    // Each corner's table value is rounded to half a unit of its last place.
    QVERIFY2(std::abs(got - corners * factor) <= corners * 0.00005 + 1e-9,
             qPrintable(QString::number(got, 'g', 10)));
}

// Under the centre, under the footing, under its edges and beyond them,
// against the point load summed over the square.
void TestBulb::pointLoads_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("z");
    QTest::newRow("centre, shallow") << 0.0 << 2.0;
    QTest::newRow("centre, deep") << 0.0 << 25.0;
    QTest::newRow("under the footing") << 3.0 << 1.5;
    QTest::newRow("under the footing, left") << -4.0 << 0.8;
    QTest::newRow("under the right edge") << 5.0 << 4.0;
    QTest::newRow("under the left edge, deep") << -5.0 << 12.0;
    QTest::newRow("just beyond the edge, shallow") << 5.5 << 0.5;
    QTest::newRow("beyond the edge") << 8.0 << 3.0;
    QTest::newRow("beyond the left edge") << -15.0 << 10.0;
    QTest::newRow("far beyond the edge") << 25.0 << 10.0;
}

void TestBulb::pointLoads()
{
    QFETCH(double, x);
    QFETCH(double, z);
    const double B = 10;
    const double summed = pointLoadsSummed(B, x, z);
    QVERIFY2(summed > 1e-3, "the point takes no load to speak of: the row checks nothing");
    const double got = sectionFactor(B, x, z);
    QVERIFY2(
        std::abs(got - summed) < 1e-5,
        qPrintable(QStringLiteral("%1 against %2").arg(got, 0, 'g', 10).arg(summed, 0, 'g', 10)));
}

// At the depth found, the point loads summed give the value asked for.
void TestBulb::centreDepthSolved_data()
{
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("value");
    QTest::newRow("0.9, B = 10 m") << 10.0 << 0.9;
    QTest::newRow("0.5, B = 10 m") << 10.0 << 0.5;
    QTest::newRow("0.1, B = 10 m") << 10.0 << 0.1;
    QTest::newRow("0.05, B = 3 m") << 3.0 << 0.05;
    QTest::newRow("0.7008 (m = n = 1 at z = B/2), in B") << 1.0 << 4 * 0.1752;
}

void TestBulb::centreDepthSolved()
{
    QFETCH(double, B);
    QFETCH(double, value);
    const double z = B == 1 ? exactCentreDepth(value) : exactCentreDepth(value, B);
    QVERIFY2(z > 0 && std::isfinite(z), qPrintable(QString::number(z)));
    QVERIFY2(std::abs(pointLoadsSummed(B, 0, z) - value) < 1e-5, qPrintable(QString::number(z)));
    if (B == 1) // the table's corner factor, read back
        QVERIFY2(std::abs(z - 0.5) < 1e-3, qPrintable(QString::number(z)));
}

// The bulb of B = 10 m whole in its section: one line for each value, from
// the footing's edge on one side round to the other, symmetric, on its
// value, crossing the centre line where the depth is solved for.
void TestBulb::isobarsTraced()
{
    const double B = 10, width = 40, depth = 30;
    const Section section = isobars(B, width, depth);
    QCOMPARE(section.isobars.size(), std::size_t(9));
    for (std::size_t k = 0; k < section.isobars.size(); ++k) {
        const Isobar &isobar = section.isobars[k];
        const double value = 0.9 - 0.1 * double(k);
        QVERIFY(std::abs(isobar.value - value) < 1e-12);
        QCOMPARE(isobar.lines.size(), std::size_t(1));
        const std::vector<QPointF> &line = isobar.lines.front();
        QVERIFY2(line.size() > 20, qPrintable(QString::number(line.size())));
        const QString what = QStringLiteral("qz/q = %1").arg(value);

        // It starts under one edge of the footing, just below the base, and
        // ends under the other.
        for (const QPointF &end : {line.front(), line.back()}) {
            QVERIFY2(end.y() > 0 && end.y() < 0.02 && std::abs(std::abs(end.x()) - B / 2) < 0.02,
                     qPrintable(what + QLatin1Char(' ') + pointText(end)));
        }
        QVERIFY(line.front().x() < 0 && line.back().x() > 0);

        // The mirror image of each point is the point as far from the other end.
        for (std::size_t i = 0; i < line.size(); ++i) {
            const QPointF mirror = line[line.size() - 1 - i];
            QVERIFY2(line[i].x() == -mirror.x() && line[i].y() == mirror.y(),
                     qPrintable(what + QLatin1Char(' ') + pointText(line[i])));
        }

        // Every point on the isobar's value; the section in turn agrees with
        // the point loads summed (above), and here too at a point or two.
        double widest = 0;
        for (const QPointF &p : line) {
            const double got = sectionFactor(B, p.x(), p.y());
            QVERIFY2(std::abs(got - value) < 1e-6,
                     qPrintable(what + QLatin1Char(' ') + pointText(p) + QLatin1Char(' ') +
                                QString::number(got)));
            QVERIFY(std::abs(p.x()) <= width / 2 && p.y() > 0 && p.y() <= depth);
            widest = std::max(widest, std::abs(p.x()));
        }

        const double solved = exactCentreDepth(value, B);
        QVERIFY2(isobar.centreDepth.has_value(), qPrintable(what));
        QVERIFY2(
            std::abs(*isobar.centreDepth - solved) < 0.005,
            qPrintable(what +
                       QStringLiteral(": %1 m, solved %2 m").arg(*isobar.centreDepth).arg(solved)));
        QVERIFY2(std::abs(pointLoadsSummed(B, 0, *isobar.centreDepth) - value) < 1e-4,
                 qPrintable(what));
        const QPointF quarter = line[line.size() / 4];
        if (quarter.y() > 1)
            QVERIFY2(std::abs(pointLoadsSummed(B, quarter.x(), quarter.y()) - value) < 1e-4,
                     qPrintable(what + QLatin1Char(' ') + pointText(quarter)));

        // Its widest: no point of the section a centimetre further out takes
        // as much, and one a centimetre further in does, at some depth.
        QCOMPARE(isobar.halfWidth, widest);
        double outside = 0, inside = 0;
        for (int i = 0; i <= 3000; ++i) {
            const double z = 0.01 + (depth - 0.01) * i / 3000;
            outside = std::max(outside, sectionFactor(B, isobar.halfWidth + 0.01, z));
            inside = std::max(inside, sectionFactor(B, isobar.halfWidth - 0.01, z));
        }
        QVERIFY2(outside < value && inside > value,
                 qPrintable(what + QStringLiteral(": half-width %1, %2 outside, %3 inside")
                                       .arg(isobar.halfWidth)
                                       .arg(outside)
                                       .arg(inside)));
    }
    // The half x >= 0 only, and a few evaluations for each point.
    QVERIFY2(section.evaluations > 0 && section.evaluations < 100'000,
             qPrintable(QString::number(section.evaluations)));
}

// Where the section is too shallow or too narrow for an isobar, its lines
// end on the section's edge, as mirror images of each other.
void TestBulb::isobarsCutBySection_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("crossesCentre");
    QTest::addColumn<int>("endsOnSides");
    QTest::addColumn<int>("endsOnBottom");
    // B = 10 m: qz/q = 0.1 at 20.9 m under the centre and 9.75 m out at most.
    QTest::newRow("0.1 below the bottom") << 40.0 << 15.0 << 0.1 << 2 << false << 0 << 2;
    QTest::newRow("0.1 beyond the sides") << 16.0 << 30.0 << 0.1 << 3 << true << 4 << 0;
    // qz/q = 0.109 at (8, 15), 0.089 at (8, 18), 0.13 at (0, 18).
    QTest::newRow("0.1 out through the sides") << 16.0 << 15.0 << 0.1 << 2 << false << 2 << 0;
    QTest::newRow("0.1 out through the sides, back to the bottom")
        << 16.0 << 18.0 << 0.1 << 4 << false << 4 << 2;
    QTest::newRow("0.9, narrower than the footing") << 6.0 << 30.0 << 0.9 << 1 << true << 2 << 0;
}

void TestBulb::isobarsCutBySection()
{
    QFETCH(double, width);
    QFETCH(double, depth);
    QFETCH(double, value);
    QFETCH(int, lines);
    QFETCH(bool, crossesCentre);
    QFETCH(int, endsOnSides);
    QFETCH(int, endsOnBottom);
    const double B = 10;
    const Section section = isobars(B, width, depth, {value});
    QCOMPARE(section.isobars.size(), std::size_t(1));
    const Isobar &isobar = section.isobars.front();
    QCOMPARE(int(isobar.lines.size()), lines);
    QCOMPARE(isobar.centreDepth.has_value(), crossesCentre);
    if (crossesCentre)
        QVERIFY(std::abs(*isobar.centreDepth - exactCentreDepth(value, B)) < 0.005);
    int sides = 0, bottom = 0, top = 0;
    for (const auto &line : isobar.lines) {
        QVERIFY(line.size() >= 2);
        for (const QPointF &end : {line.front(), line.back()}) {
            sides += std::abs(end.x()) == width / 2;
            bottom += end.y() == depth;
            top += end.y() < 0.02 && std::abs(std::abs(end.x()) - B / 2) < 0.02;
        }
        for (const QPointF &p : line)
            QVERIFY2(std::abs(sectionFactor(B, p.x(), p.y()) - value) < 1e-6,
                     qPrintable(pointText(p)));
    }
    QCOMPARE(sides, endsOnSides);
    QCOMPARE(bottom, endsOnBottom);
    // Every line that does not close ends on an edge of the section.
    QCOMPARE(sides + bottom + top, 2 * lines);
    if (endsOnSides > 0)
        QCOMPARE(isobar.halfWidth, width / 2);
}

void TestBulb::sectionAtItsLimits_data()
{
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("expected"); // NaN: no number to give
    QTest::addColumn<double>("tolerance");
    QTest::newRow("base, under the footing") << 10.0 << 2.0 << 0.0 << 1.0 << 0.0;
    QTest::newRow("base, under the edge") << 10.0 << 5.0 << 0.0 << 0.5 << 0.0;
    QTest::newRow("base, under the other edge") << 10.0 << -5.0 << 0.0 << 0.5 << 0.0;
    QTest::newRow("base, beyond the edge") << 10.0 << 7.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("just below the base, centre") << 10.0 << 0.0 << 1e-9 << 1.0 << 1e-9;
    QTest::newRow("just below the base, edge") << 10.0 << 5.0 << 1e-9 << 0.5 << 1e-9;
    QTest::newRow("just below the base, beyond") << 10.0 << 6.0 << 1e-9 << 0.0 << 1e-9;
    QTest::newRow("least depth, under the footing") << 10.0 << 4.0 << 5e-324 << 1.0 << 0.0;
    QTest::newRow("least depth, edge") << 10.0 << -5.0 << 5e-324 << 0.5 << 0.0;
    QTest::newRow("above the base") << 10.0 << 0.0 << -1.0 << 0.0 << 0.0;
    QTest::newRow("minus infinity deep") << 10.0 << 0.0 << -inf << 0.0 << 0.0;
    QTest::newRow("1e300 deep") << 10.0 << 0.0 << 1e300 << 0.0 << 1e-290;
    QTest::newRow("infinitely deep") << 10.0 << 3.0 << inf << 0.0 << 0.0;
    QTest::newRow("1e300 across") << 10.0 << 1e300 << 1.0 << 0.0 << 1e-290;
    QTest::newRow("infinitely far across") << 10.0 << inf << 1.0 << 0.0 << 0.0;
    QTest::newRow("infinitely far to the left") << 10.0 << -inf << 1.0 << 0.0 << 0.0;
    QTest::newRow("x is NaN") << 10.0 << notANumber << 1.0 << notANumber << 0.0;
    QTest::newRow("z is NaN") << 10.0 << 1.0 << notANumber << notANumber << 0.0;
    QTest::newRow("B is NaN") << notANumber << 1.0 << 1.0 << notANumber << 0.0;
    QTest::newRow("B = 0") << 0.0 << 1.0 << 1.0 << notANumber << 0.0;
    QTest::newRow("B < 0") << -10.0 << 1.0 << 1.0 << notANumber << 0.0;
    QTest::newRow("B infinite") << inf << 1.0 << 1.0 << notANumber << 0.0;
}

void TestBulb::sectionAtItsLimits()
{
    QFETCH(double, B);
    QFETCH(double, x);
    QFETCH(double, z);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    const double got = sectionFactor(B, x, z);
    if (std::isnan(expected))
        QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
    else
        QVERIFY2(std::abs(got - expected) <= tolerance, qPrintable(QString::number(got, 'g', 17)));
}

void TestBulb::centreDepthAtItsLimits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("B");
    QTest::addColumn<bool>("solved");
    QTest::newRow("0") << 0.0 << 10.0 << false;
    QTest::newRow("1") << 1.0 << 10.0 << false;
    QTest::newRow("negative") << -0.5 << 10.0 << false;
    QTest::newRow("above 1") << 1.5 << 10.0 << false;
    QTest::newRow("NaN") << notANumber << 10.0 << false;
    QTest::newRow("B = 0") << 0.5 << 0.0 << false;
    QTest::newRow("B < 0") << 0.5 << -1.0 << false;
    QTest::newRow("B NaN") << 0.5 << notANumber << false;
    QTest::newRow("B infinite") << 0.5 << inf << false;
    QTest::newRow("least positive value") << 5e-324 << 10.0 << true;
    QTest::newRow("1e-300") << 1e-300 << 10.0 << true;
    QTest::newRow("just below 1") << 1 - 1e-16 << 10.0 << true;
}

void TestBulb::centreDepthAtItsLimits()
{
    QFETCH(double, value);
    QFETCH(double, B);
    QFETCH(bool, solved);
    const double z = exactCentreDepth(value, B);
    if (!solved) {
        QVERIFY2(std::isnan(z), qPrintable(QString::number(z)));
        return;
    }
    QVERIFY2(z > 0 && std::isfinite(z), qPrintable(QString::number(z)));
    // Shallower, more than the value; deeper, no more (where it underflows).
    QVERIFY(sectionFactor(B, 0, z / 2) > value);
    QVERIFY(sectionFactor(B, 0, z * 2) <= value);
}

void TestBulb::isobarsOfNothing_data()
{
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("depth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("evaluated");
    QTest::newRow("no columns") << 10.0 << 40.0 << 30.0 << 0 << 160 << false;
    QTest::newRow("no rows") << 10.0 << 40.0 << 30.0 << 120 << 0 << false;
    QTest::newRow("negative grid") << 10.0 << 40.0 << 30.0 << -3 << -3 << false;
    QTest::newRow("B NaN") << notANumber << 40.0 << 30.0 << 120 << 160 << false;
    QTest::newRow("B = 0") << 0.0 << 40.0 << 30.0 << 120 << 160 << false;
    QTest::newRow("no width") << 10.0 << 0.0 << 30.0 << 120 << 160 << false;
    QTest::newRow("negative depth") << 10.0 << 40.0 << -1.0 << 120 << 160 << false;
    QTest::newRow("infinite depth") << 10.0 << 40.0 << inf << 120 << 160 << false;
    QTest::newRow("values outside (0, 1)") << 10.0 << 40.0 << 30.0 << 120 << 160 << true;
}

// Values outside (0, 1), a section or footing of no size, an empty grid:
// an isobar for each value asked for, with no lines.
void TestBulb::isobarsOfNothing()
{
    QFETCH(double, B);
    QFETCH(double, width);
    QFETCH(double, depth);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, evaluated);
    const std::vector<double> values =
        evaluated ? std::vector<double>{0, 1, -0.2, 2, notANumber} : std::vector<double>{0.5, 0.1};
    const Section section = isobars(B, width, depth, values, {columns, rows});
    QCOMPARE(section.isobars.size(), values.size());
    QCOMPARE(section.evaluations > 0, evaluated);
    for (const Isobar &isobar : section.isobars) {
        QVERIFY(isobar.lines.empty());
        QVERIFY(!isobar.centreDepth.has_value());
        QCOMPARE(isobar.halfWidth, 0.0);
    }
}

// A grid asked for larger than it may be is traced at the largest size.
void TestBulb::largestGridIsHeld()
{
    const Section section = isobars(10, 40, 30, {0.5}, {1'000'000'000, 1'000'000'000});
    const long long nodes = (MostCells + 1LL) * (MostCells + 1LL);
    QVERIFY2(section.evaluations >= nodes && section.evaluations < nodes + 100'000,
             qPrintable(QString::number(section.evaluations)));
    QCOMPARE(section.isobars.front().lines.size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestBulb)
#include "tst_bulb.moc"
