// The profile's arithmetic without a window: which depths are drawn, the
// ranges of both axes, the curves, and where a value lands in pixels; the
// table beside it and the text it copies.
#include "DepthTable.h"
#include "ProfilePlot.h"
#include "ProfileTable.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A finished run of these depths, as the run computes them (q = 100, B = 10).
ProfileRun runOf(const QStringList &depths, const QLocale &locale = QLocale::c())
{
    const NumberSymbols symbols = NumberSymbols::of(locale);
    DepthTable table;
    for (int i = 0; i < depths.size(); ++i) {
        DepthRow &row = table.slot(i + 1);
        row.depthText = depths[i];
        computeRatio(row, u"10"_s, u"z"_s, symbols);
        computeFactor(row);
        computePressure(row, u"100"_s, symbols);
    }
    return ProfilePlot::runOf(table, int(depths.size()), u"100"_s, u"10"_s, symbols);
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
    const ProfileRun none;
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
    // 10·B: 100 (1.002 - 1.33 exp(-0.1/1.379)) = -23.50 at the bottom; the
    // span of 123.5 takes steps of 50.
    QTest::newRow("at 10B") << QStringList{"100"} << 100.0 << -50.0 << 100.0 << "D";
    // Deeper than 10·B: the plot goes down to 10·B, and the depth is left off.
    QTest::newRow("below 10B") << QStringList{"150", "20"} << 100.0 << -50.0 << 100.0 << "BD";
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

    const ProfileRun run = runOf(depths);
    QCOMPARE(run.q, 100.0);
    QCOMPARE(run.B, 10.0);
    QString seen;
    for (const ProfileDepth &depth : run.depths)
        seen += depth.place == ProfileDepth::Place::Drawn         ? u'D'
                : depth.place == ProfileDepth::Place::NotPositive ? u'N'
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
    QTest::newRow("fractions") << -0.5 << 1.0 << 6 << QList<double>{-0.5, 0, 0.5, 1.0};
}

void TestProfilePlot::ticks()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, wanted);
    QFETCH(QList<double>, expected);
    const std::vector<double> got = ProfilePlot::ticks({low, high}, wanted);
    QCOMPARE(qsizetype(got.size()), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        QVERIFY2(std::abs(got[i] - expected[qsizetype(i)]) < 1e-9,
                 qPrintable(QString::number(got[i])));
        QVERIFY(!std::signbit(got[i]) || got[i] < 0); // no "-0" on an axis
    }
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
    QTest::newRow("not drawn, off the plot")
        << u"C"_s << QStringList{"-5", "150", "30"}
        << QList<QStringList>{{"-5", "-2.00", "-4.67", "-466.98", "not drawn: z ≤ 0"},
                              {"150", "0.07", "-0.27", "-26.52", "off the plot: z > 10·B"},
                              {"30", "0.33", "-0.04", "-4.24", ""}};
    QTest::newRow("de_DE") << u"de_DE"_s << QStringList{"2,5", "30"}
                           << QList<QStringList>{{"2,5", "4,00", "0,93", "92,89", ""},
                                                 {"30", "0,33", "-0,04", "-4,24", ""}};
    QTest::newRow("ar_EG") << u"ar_EG"_s << QStringList{"١٠"}
                           << QList<QStringList>{{"١٠", "١٫٠٠", "٠٫٣٦", "٣٥٫٨٠", ""}};
}

void TestProfilePlot::table()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, depths);
    QFETCH(QList<QStringList>, rows);
    const QLocale region(locale);
    const QList<QStringList> got =
        ProfileTable::rows(runOf(depths, region), NumberSymbols::of(region));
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
    QCOMPARE(ProfileTable::tabSeparated(rows), u"z(m)\tB/z\tK\tqz(kN/m²)\tNote\n"
                                               "5\t2.00\t0.69\t69.01\t\n"
                                               "a b c\t1.00\t0.36\t35.80\t\n"_s);
}

QTEST_GUILESS_MAIN(TestProfilePlot)
#include "tst_profileplot.moc"
