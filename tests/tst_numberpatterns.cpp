/*
 * Checks formatNumber against fixed tables of expected text, with symbols taken from a named
 * QLocale rather than the system's. Each formats row gives a value, a NumberPattern, a locale and
 * the text expected. Each regions row checks one K value in one region three ways: Fraction2 for
 * the window, K times 100 with Whole as qz, and Fixed2 with resultsFileSymbols for the file. It
 * then reads the window text back with readNumber. QtTest runs each slot once per row of its data
 * function, and QFETCH takes columns by the names given to addColumn.
 */
#include "NumberPatterns.h"
#include "NumberReading_p.h"
#include "ResultsFile.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

// NumberPattern must be a registered metatype to serve as a column type and to go through QFETCH.
Q_DECLARE_METATYPE(NumberPattern)

class TestNumberPatterns : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void regions_data();
    void regions();
};

void TestNumberPatterns::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<NumberPattern>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    constexpr auto F = NumberPattern::Fixed2;
    constexpr auto P = NumberPattern::Fraction2;
    constexpr auto W = NumberPattern::Whole;
    // Values are streamed in the same order as the addColumn calls; the locale comes last so that
    // most rows can default to "C".
    auto row = [](const char *name, double value, NumberPattern pattern, const QString &text,
                  const char *locale = "C") {
        QTest::newRow(name) << value << pattern << QString::fromLatin1(locale) << text;
    };

    // "#0.00"
    row("#0.00 ratio", 2.0, F, "2.00");
    row("#0.00 K", 0.690123, F, "0.69");
    row("#0.00 qz", 69.0123, F, "69.01");
    row("#0.00 zero", 0.0, F, "0.00");
    row("#0.00 negative", -4.2416, F, "-4.24");
    row("#0.00 small negative", -0.042416, F, "-0.04");
    // Rounding can carry into the whole part: 0.999 becomes 1.00.
    row("#0.00 carry", 0.999, F, "1.00");
    row("#0.00 carry into new digit", 99.999, F, "100.00");
    row("#0.00 huge", 1e20, F, "100000000000000000000.00");
    row("#0.00 German", -4.2416, F, "-4,24", "de_DE");
    // "##.00"
    row("##.00 K", 0.357953, P, ".36");
    row("##.00 limit", 1.0, P, "1.00");
    row("##.00 nearly zero", 0.000086, P, ".00");
    row("##.00 negative", -0.042416, P, "-.04");
    row("##.00 whole part", 12.345678, P, "12.35");
    row("##.00 German", 0.357953, P, ",36", "de_DE");
    // "###"
    row("### qz", 35.7953, W, "36");
    row("### hundred", 100.0, W, "100");
    row("### negative", -4.2416, W, "-4");
    // Whole prints nothing at all for a value that rounds to zero, not "0".
    row("### rounds to zero", 0.4, W, "");
    row("### exact zero", 0.0, W, "");
    row("### big, exact power of ten", 1e22, W, "10000000000000000000000");
    // Exact ties go away from zero, in every pattern.
    row("tie #0.00", 0.125, F, "0.13");
    row("tie #0.00 negative", -0.125, F, "-0.13");
    row("tie #0.00 odd", 0.375, F, "0.38");
    row("tie ##.00", 0.625, P, ".63");
    row("tie ###", 2.5, W, "3");
    row("tie ### odd", 3.5, W, "4");
    row("tie ### half", 0.5, W, "1");
    row("tie ### negative", -2.5, W, "-3");
    // Not ties: the stored double lies just below or above the half.
    row("below half 1.005", 1.005, F, "1.00");
    row("above half 0.005", 0.005, F, "0.01");
    row("below half 0.995", 0.995, F, "0.99");
    // A negative value that rounds to zero has no minus sign.
    row("negative zero #0.00", -0.004, F, "0.00");
    row("negative zero ##.00", -0.004, P, ".00");
    row("negative zero ###", -0.4, W, "");
    row("minus zero", -0.0, F, "0.00");
    // Not finite: plain text, never a crash.
    row("nan", std::numeric_limits<double>::quiet_NaN(), F, "NaN");
    row("infinity", std::numeric_limits<double>::infinity(), P, "Infinity");
    row("minus infinity", -std::numeric_limits<double>::infinity(), W, "-Infinity");
}

void TestNumberPatterns::formats()
{
    QFETCH(double, value);
    QFETCH(NumberPattern, pattern);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The symbols come only from the named locale, so the result does not depend on the machine's
    // regional settings.
    QCOMPARE(formatNumber(value, pattern, NumberSymbols::of(QLocale(locale))), text);
}

// K and qz as the window shows them, in the region's own digits and signs,
// and K as the results file writes it, which must be Windows-1252.
void TestNumberPatterns::regions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("K");
    QTest::addColumn<QString>("windowK");
    QTest::addColumn<QString>("windowQz");
    QTest::addColumn<QString>("fileK");

    auto row = [](const char *locale, double K, const QString &windowK, const QString &windowQz,
                  const QString &fileK) {
        // Naming rows by locale and K keeps the two ar_EG and the two fa_IR rows distinct, for
        // example "ar_EG 1".
        QTest::addRow("%s %g", locale, K)
            << QString::fromLatin1(locale) << K << windowK << windowQz << fileK;
    };
    for (const char *latinPoint : {"C", "en_US", "de_CH", "hi_IN"})
        row(latinPoint, -0.042416, "-.04", "-4", "-0.04");
    for (const char *comma : {"de_DE", "fr_FR", "ru_RU", "es_ES"})
        row(comma, -0.042416, "-,04", "-4", "-0,04");
    // he_IL puts a left-to-right mark before the minus, and the file form leaves it out.
    row("he_IL", -0.042416, u"\u200E-.04"_s, u"\u200E-4"_s, "-0.04");
    row("ar_EG", -0.042416, u"\u061C-\u066B\u0660\u0664"_s, u"\u061C-\u0664"_s, "-0.04");
    row("ar_EG", 1.0, u"\u0661\u066B\u0660\u0660"_s, u"\u0661\u0660\u0660"_s, "1.00");
    row("fa_IR", -0.042416, u"\u200E\u2212\u066B\u06F0\u06F4"_s, u"\u200E\u2212\u06F4"_s, "-0.04");
    row("fa_IR", 0.357953, u"\u066B\u06F3\u06F6"_s, u"\u06F3\u06F6"_s, "0.36");
}

void TestNumberPatterns::regions()
{
    QFETCH(QString, locale);
    QFETCH(double, K);
    QFETCH(QString, windowK);
    QFETCH(QString, windowQz);
    QFETCH(QString, fileK);

    const NumberSymbols symbols = NumberSymbols::of(QLocale(locale));
    QCOMPARE(formatNumber(K, NumberPattern::Fraction2, symbols), windowK);
    QCOMPARE(formatNumber(K * 100, NumberPattern::Whole, symbols), windowQz);
    // The file text uses a point and an ASCII minus in every region: fa_IR shows U+2212 and
    // Persian digits in the window but writes "-0.04".
    QCOMPARE(formatNumber(K, NumberPattern::Fixed2, resultsFileSymbols(symbols)), fileK);

    // What the window shows reads back, in the same region, as the number shown.
    QCOMPARE(readNumber(windowK, symbols), std::round(K * 100) / 100);
    QCOMPARE(readNumber(windowQz, symbols), std::round(K * 100));
}

QTEST_GUILESS_MAIN(TestNumberPatterns)
#include "tst_numberpatterns.moc"
