#pragma once

// The system region a test is run in, where it is told one (DRAVIK_TEST_REGION,
// with LANG, under Wine), and the texts that region gives and reads back.

#include <QLocale>
#include <QString>
#include <optional>

namespace TestRegion {

// The region asked for, or "" where the test runs in whatever region it has.
inline QString asked()
{
    return qEnvironmentVariable("DRAVIK_TEST_REGION");
}

// Why the system is not really in the region asked for, or "" when it is or
// none was asked for. Wine reports the region's name from LANG even where it
// has no number formats for it and keeps the C region's, so each region is
// known by a sign of its own.
inline QString whyNotInForce()
{
    const QString region = asked();
    if (region.isEmpty())
        return {};
    const QLocale system = QLocale::system();
    if (system.name() != region)
        return QStringLiteral("the system region is %1, not %2").arg(system.name(), region);
    if (region == QLatin1String("de_DE") && system.decimalPoint() != QLatin1String(","))
        return QStringLiteral("the %1 region is named, but its decimal sign is \"%2\", not \",\"")
            .arg(region, system.decimalPoint());
    if (region == QLatin1String("ar_EG") && system.zeroDigit() != QStringView(u"\u0660"))
        return QStringLiteral("the %1 region is named, but its digits are not Arabic-Indic "
                              "(zero is \"%2\")")
            .arg(region, system.zeroDigit());
    return {};
}

// A number written with Latin digits, '.' and '-' as the system region writes
// it: its own digits, decimal sign and minus sign.
inline QString inSystemRegion(const QString &latin)
{
    const QLocale system = QLocale::system();
    const char16_t zero = system.zeroDigit().at(0).unicode(); // every region here has BMP digits
    QString text;
    for (const QChar c : latin) {
        if (c.isDigit())
            text += QChar(zero + c.digitValue());
        else if (c == u'.')
            text += system.decimalPoint();
        else if (c == u'-')
            text += system.negativeSign();
        else
            text += c;
    }
    return text;
}

// A number as `region` writes it, read back: its digits, its decimal sign or
// '.', and a minus; bidi marks are passed over. Nothing where the text is not
// a number.
inline std::optional<double> readNumber(const QString &text,
                                        const QLocale &region = QLocale::system())
{
    QString latin;
    for (const QChar c : text) {
        if (c.isDigit())
            latin += QChar(u'0' + c.digitValue());
        else if (QString(c) == region.decimalPoint() || c == u'.')
            latin += u'.';
        else if (region.negativeSign().contains(c) && !c.isMark() &&
                 c.category() != QChar::Other_Format)
            latin += u'-';
        else if (c == u'-' || c == u'\u2212')
            latin += u'-';
        else if (c.category() != QChar::Other_Format)
            return std::nullopt;
    }
    bool ok = false;
    const double value = latin.toDouble(&ok);
    return ok && !latin.isEmpty() ? std::optional(value) : std::nullopt;
}

// The decimal sign of the results file in the system region: the region's own
// where the file's code page has it, as in de_DE, and '.' elsewhere, as for
// the Arabic decimal sign.
inline char resultsFileDecimalSign()
{
    return asked() == QLatin1String("de_DE") ? ',' : '.';
}

} // namespace TestRegion
