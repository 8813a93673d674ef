#include "CalculationError.h"
#include "NumberReading.h"

#include <QTest>
#include <cmath>

class TestNumberReading : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void failureNamesTheQuantity();
};

void TestNumberReading::reads_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");

    auto ok = [](const char *name, const char *locale, const QString &text, double value) {
        QTest::newRow(name) << QString::fromLatin1(locale) << text << true << value;
    };
    auto bad = [](const char *name, const char *locale, const QString &text) {
        QTest::newRow(name) << QString::fromLatin1(locale) << text << false << 0.0;
    };

    ok("C plain", "C", "5", 5);
    ok("en spaces around", "en_US", "  2.5 ", 2.5);
    ok("en tab around", "en_US", "\t7\t", 7);
    ok("en minus", "en_US", "-30", -30);
    ok("en plus", "en_US", "+3", 3);
    ok("en exponent E", "en_US", "1E3", 1000);
    ok("en exponent e negative", "en_US", "25e-1", 2.5);
    ok("en comma is thousands", "en_US", "2,5", 25);
    ok("en grouped", "en_US", "1,000,000.5", 1000000.5);
    ok("en leading point", "en_US", ".5", 0.5);
    ok("en tiny", "en_US", "1e-300", 1e-300);
    ok("de comma decimal", "de_DE", "2,5", 2.5);
    ok("de point is thousands", "de_DE", "2.5", 25);
    ok("de grouped", "de_DE", "1.000,25", 1000.25);
    ok("de exponent", "de_DE", "-1,5E2", -150);
    ok("fr comma decimal", "fr_FR", "0,75", 0.75);
    ok("fr grouped", "fr_FR", "1" + QLocale(QLocale::French).groupSeparator() + "000,5", 1000.5);
    ok("sv regional minus", "sv_SE", QLocale(QLocale::Swedish).negativeSign() + "2,5", -2.5);
    ok("sv ascii minus", "sv_SE", "-2,5", -2.5);

    bad("empty", "en_US", "");
    bad("spaces only", "en_US", "   ");
    bad("word", "en_US", "abc");
    bad("trailing junk", "en_US", "5m");
    bad("two numbers", "en_US", "5 5");
    bad("two points", "en_US", "2..5");
    bad("leading thousands", "en_US", ",5");
    bad("trailing thousands", "en_US", "5,");
    bad("inf", "en_US", "inf");
    bad("infinity", "C", "Infinity");
    bad("nan", "en_US", "nan");
    bad("overflow", "en_US", "1e999");
    bad("plus then minus", "en_US", "+-5");
    bad("two minus signs", "en_US", "--5");
    bad("exponent without digits", "en_US", "1e");
    bad("sign alone", "en_US", "-");
    bad("hexadecimal", "en_US", "0x10");
    bad("inner space", "en_US", "1 000");
    bad("de point decimal leftover", "de_DE", "2.");
    bad("de nan", "de_DE", "NaN");
}

void TestNumberReading::reads()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);

    const std::optional<double> read = readNumber(text, QLocale(locale));
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, value);
}

void TestNumberReading::failureNamesTheQuantity()
{
    const NumberSymbols c = NumberSymbols::of(QLocale::c());
    QCOMPARE(readNumberOf(u" 7 ", QStringLiteral("The depth z(m)"), c), 7.0);
    try {
        readNumberOf(u"abc", QStringLiteral("The depth z(m)"), c);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::Unreadable);
        QCOMPARE(error.message(), QStringLiteral("The depth z(m) is not a number: \"abc\"."));
    }
    try {
        readNumberOf(u"  ", QStringLiteral("The number of points Nzp"), c);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("The number of points Nzp is empty: type a number."));
    }
}

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_numberreading.moc"
