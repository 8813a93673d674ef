#include "CalculationError.h"
#include "NumberReading_p.h"
#include "TestRegion.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

class TestNumberReading : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void failureNamesTheQuantity_data();
    void failureNamesTheQuantity();
    void systemRegion();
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
    // Below the smallest normal double a value is still read, down to the smallest there is.
    ok("en denormal", "en_US", "1e-310", 1e-310);
    ok("en smallest denormal", "en_US", "5e-324", 4.9406564584124654e-324);
    ok("en trailing point", "en_US", "3.", 3);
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
    // A group separator stands only between two digits.
    bad("en separator before point", "en_US", "1,.5");
    bad("en separator before exponent", "en_US", "1,e3");
    bad("en separator before sign", "en_US", "1,-5");
    // ... and only after a digit, not after a point, a sign or an E.
    bad("en separator after point", "en_US", "1.,5");
    bad("en separator after sign", "en_US", "-,5");
    bad("en separator after exponent", "en_US", "1e,5");
    bad("beyond the largest double", "en_US", "1e400");
    bad("too close to zero", "en_US", "1e-400");
    bad("just too close to zero", "en_US", "2e-324");
    bad("exponent sign without digits", "en_US", "1e+");
    bad("point alone", "en_US", ".");

    // Digits of any script, and the region's own signs.
    const QString arabicMinus = QLocale(QStringLiteral("ar_EG")).negativeSign();
    ok("ar own digits", "ar_EG", u"١٠"_s, 10);
    ok("ar own decimal sign", "ar_EG", u"٢٫٥"_s, 2.5);
    ok("ar point as decimal sign", "ar_EG", "2.5", 2.5);
    ok("ar own digits, point", "ar_EG", u"٢.٥"_s, 2.5);
    ok("ar own grouping", "ar_EG", u"١٬٠٠٠"_s, 1000);
    ok("ar own minus", "ar_EG", arabicMinus + u"٥"_s, -5);
    ok("ar ascii minus", "ar_EG", u"-٥"_s, -5);
    ok("ar exponent", "ar_EG", u"١E٣"_s, 1000);
    ok("fa own digits", "fa_IR", u"۱۰"_s, 10);
    ok("fa own decimal sign", "fa_IR", u"۲٫۵"_s, 2.5);
    ok("fa point as decimal sign", "fa_IR", "2.5", 2.5);
    ok("fa own minus", "fa_IR", u"‎−۵"_s, -5);
    ok("fa minus sign alone", "fa_IR", u"−5"_s, -5);
    ok("fa grouped", "fa_IR", u"۱٬۰۰۰٫۵"_s, 1000.5);
    ok("hi Devanagari digits", "hi_IN", u"१०"_s, 10);
    ok("hi latin", "hi_IN", "1,000.5", 1000.5);
    ok("en fullwidth digits", "en_US", u"１２"_s, 12);
    ok("en digits beyond the BMP", "en_US", u"𝟐𝟎"_s, 20);
    ok("he ascii minus", "he_IL", "-5", -5);
    ok("he minus with its mark", "he_IL", u"‎-5"_s, -5);
    ok("he mark after the minus", "he_IL", u"-‎5"_s, -5);
    bad("superscript is no digit", "en_US", u"2²"_s);

    // Group separators as people type them.
    ok("fr plain space", "fr_FR", "1 000,5", 1000.5);
    ok("fr no-break space", "fr_FR", u"1 000"_s, 1000);
    ok("fr narrow no-break space", "fr_FR", u"1 000"_s, 1000);
    bad("fr two spaces", "fr_FR", "1  000");
    bad("fr point is not decimal", "fr_FR", "2.5");
    ok("ru plain space", "ru_RU", "1 000,5", 1000.5);
    ok("ru no-break space", "ru_RU", u"1 000"_s, 1000);
    ok("ch apostrophe", "de_CH", "1'000.5", 1000.5);
    ok("ch right single quote", "de_CH", u"1’000"_s, 1000);
    ok("es comma decimal", "es_ES", "2,5", 2.5);
    ok("es grouped", "es_ES", "1.000,5", 1000.5);
    bad("en apostrophe", "en_US", "1'000");
    bad("de space", "de_DE", "1 000");

    // Full-width and other plain forms stand for the characters they show.
    ok("ja full-width full stop", "ja_JP", u"２．５"_s, 2.5);
    ok("ja full-width exponent", "ja_JP", u"１ｅ２"_s, 100);
    ok("ja full-width capital exponent", "ja_JP", u"１Ｅ－２"_s, 0.01);
    ok("ja full-width minus", "ja_JP", u"－５"_s, -5);
    ok("ja full-width plus", "ja_JP", u"＋５"_s, 5);
    ok("ja full-width grouping", "ja_JP", u"１，０００"_s, 1000);
    ok("en small full stop", "en_US", u"2﹒5"_s, 2.5);
    ok("en ideographic space around", "en_US", u"　5　"_s, 5);
    ok("fr thin space grouping", "fr_FR", u"1 000"_s, 1000);
    bad("en subscript is no digit", "en_US", u"1₂"_s);
    bad("en superscript exponent", "en_US", u"10⁵"_s);
    bad("en vulgar fraction", "en_US", u"½"_s);
    // Invisible characters that a copy leaves in a number are not there.
    ok("en zero-width space after", "en_US", u"10​"_s, 10);
    ok("en word joiner inside", "en_US", u"1⁠0"_s, 10);
    ok("en byte-order mark before", "en_US", u"﻿-2.5"_s, -2.5);
    ok("en zero-width joiner", "en_US", u"2‍.5"_s, 2.5);
    bad("en only invisible", "en_US", u"​⁠"_s);
    // Every format character is as invisible, wherever it stands.
    const std::pair<const char *, char32_t> invisible[] = {
        {"left-to-right mark", U'\u200E'},      {"right-to-left mark", U'\u200F'},
        {"Arabic letter mark", U'\u061C'},      {"first strong isolate", U'\u2068'},
        {"pop directional isolate", U'\u2069'}, {"right-to-left embedding", U'\u202B'},
        {"right-to-left override", U'\u202E'},  {"soft hyphen", U'\u00AD'},
        {"function application", U'\u2061'},    {"Mongolian vowel separator", U'\u180E'},
        {"language tag", U'\U000E0001'},
    };
    for (const auto &[name, c] : invisible) {
        const QString mark = QString::fromUcs4(&c, 1);
        const std::pair<const char *, QString> places[] = {
            {"before the sign", mark + u"-10"_s},
            {"between sign and digit", u"-"_s + mark + u"10"_s},
            {"inside", u"-1"_s + mark + u"0"_s},
            {"after", u"-10"_s + mark},
        };
        for (const auto &[place, text] : places)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, place)))
                << u"en_US"_s << text << true << -10.0;
    }
    ok("ar isolated depth", "ar_EG", u"\u2067\u0661\u0660\u2069"_s, 10);
    // Signs drawn before a number are not invisible.
    bad("Arabic number sign", "ar_EG", u"\u0600\u0661\u0660"_s);
    bad("Arabic end of ayah", "ar_EG", u"\u0661\u0660\u06DD"_s);
}

void TestNumberReading::reads()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);

    const std::optional<double> read = readNumber(text, NumberSymbols::of(QLocale(locale)));
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, value);
}

// The message names the quantity, says what is wrong and quotes what was typed.
void TestNumberReading::failureNamesTheQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("word") << u"abc"_s << u"The depth z(m) is not a number: \"abc\"."_s;
    QTest::newRow("spaces") << u"  "_s << u"The depth z(m) is empty: type a number."_s;
    QTest::newRow("too large") << u"1e400"_s << u"The depth z(m) is too large: \"1e400\"."_s;
    QTest::newRow("too large, negative")
        << u"-1e400"_s << u"The depth z(m) is too large: \"-1e400\"."_s;
    QTest::newRow("too large, signed exponent")
        << u"1e+400"_s << u"The depth z(m) is too large: \"1e+400\"."_s;
    QTest::newRow("too close to zero")
        << u"1e-400"_s << u"The depth z(m) is too close to zero: \"1e-400\"."_s;
    QTest::newRow("tiny by its digits")
        << u"0."_s + QString(400, u'0') + u"1"_s
        << u"The depth z(m) is too close to zero: \"0."_s + QString(38, u'0') + u"…\"."_s;
    QTest::newRow("ten thousand digits")
        << u"1"_s + QString(9999, u'0')
        << u"The depth z(m) is too large: \"1"_s + QString(39, u'0') + u"…\"."_s;
    QTest::newRow("huge exponent") << u"1e99999999999999999999"_s
                                   << u"The depth z(m) is too large: \"1e99999999999999999999\"."_s;
    QTest::newRow("long text cut before a surrogate pair")
        << QString(39, u'x') + u"😀"_s + u"yyy"_s
        << u"The depth z(m) is not a number: \""_s + QString(39, u'x') + u"…\"."_s;
    // What cannot be seen is shown, so that the quoted text does not look valid.
    QTest::newRow("invisible characters shown")
        << u"1\u200Bx\u200E5"_s << u"The depth z(m) is not a number: \"1\\u200Bx\\u200E5\"."_s;
    QTest::newRow("control and format characters shown")
        << u"5\u0007\U000E0001"_s << u"The depth z(m) is not a number: \"5\\u0007\\U000E0001\"."_s;
    QTest::newRow("invisible only") << u"\u200B"_s << "The depth z(m) is empty: type a number.";
    QTest::newRow("invisible beyond the BMP shown")
        << u"1\U000E0001x"_s << u"The depth z(m) is not a number: \"1\\U000E0001x\"."_s;
}

void TestNumberReading::failureNamesTheQuantity()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    const NumberSymbols c = NumberSymbols::of(QLocale::c());
    try {
        readNumberOf(text, QStringLiteral("The depth z(m)"), c);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::Unreadable);
        QCOMPARE(error.message(), message);
    }
}

// The system's own regional settings, where the test is told which they are
// (LANG under Wine, for the Windows build): a depth as people type it there,
// in Latin digits and in the region's own.
void TestNumberReading::systemRegion()
{
    if (TestRegion::asked().isEmpty())
        QSKIP("no region given in DRAVIK_TEST_REGION");
    const QString notInForce = TestRegion::whyNotInForce();
    QVERIFY2(notInForce.isEmpty(), qPrintable(notInForce));
    const QLocale system = QLocale::system();
    const QString typed =
        u"1"_s + system.groupSeparator() + u"000"_s + system.decimalPoint() + u"5"_s;
    QCOMPARE(readNumber(typed, NumberSymbols::of(system)), 1000.5);
    QCOMPARE(readNumber(TestRegion::inSystemRegion(u"-2.5"_s), NumberSymbols::of(system)), -2.5);
}

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_numberreading.moc"
