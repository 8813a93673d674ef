// What the README promises about the fitted K, checked against the exact
// elastic solution for the centre of a uniformly loaded square.
#include "Boussinesq.h"
#include "StressFactor.h"

#include <QTest>

class TestAccuracy : public QObject
{
    Q_OBJECT

private slots:
    void exactSolutionIsRight_data();
    void exactSolutionIsRight();
    void fitWithinTwoHundredthsUpToOneAndAHalfB();
    void fitLowAtTwoBAndNegativePastTwoAndAHalfB();
};

// Known values of the centre factor from the tables of elastic stresses.
void TestAccuracy::exactSolutionIsRight_data()
{
    QTest::addColumn<double>("zOverB");
    QTest::addColumn<double>("K");
    QTest::newRow("z = B/2") << 0.5 << 0.701;
    QTest::newRow("z = B") << 1.0 << 0.336;
    QTest::newRow("z = 2B") << 2.0 << 0.108;
}

void TestAccuracy::exactSolutionIsRight()
{
    QFETCH(double, zOverB);
    QFETCH(double, K);
    QVERIFY(qAbs(exactCentreFactor(zOverB) - K) < 0.001);
    QVERIFY(qAbs(exactCentreFactor(1e-4) - 1) < 1e-6);
}

void TestAccuracy::fitWithinTwoHundredthsUpToOneAndAHalfB()
{
    double worst = 0;
    for (double r = 0.1; r <= 1.5 + 1e-9; r += 0.01)
        worst = qMax(worst, qAbs(StressFactor(1 / r) - exactCentreFactor(r)));
    // The README says 0.022 at most: that is what rounds to it.
    QVERIFY2(worst < 0.0225, qPrintable(QString::number(worst)));
}

void TestAccuracy::fitLowAtTwoBAndNegativePastTwoAndAHalfB()
{
    const double atTwoB = StressFactor(0.5) - exactCentreFactor(2);
    QVERIFY2(atTwoB < -0.025 && atTwoB > -0.035, qPrintable(QString::number(atTwoB)));
    QVERIFY(StressFactor(1 / 2.56) > 0);
    QVERIFY(StressFactor(1 / 2.57) < 0);
}

QTEST_GUILESS_MAIN(TestAccuracy)
#include "tst_accuracy.moc"
