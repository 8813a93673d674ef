/*
 * Breaks a text into lines that fit a given width, measured with the font metrics passed in, and
 * optionally reports the widest line. No state is kept between calls.
 */
#include "TextLines.h"

#include <QFontMetricsF>
#include <algorithm>
#include <vector>

QStringList wrapped(const QString &text, const QFontMetricsF &metrics, double width, double *widest)
{
    // Most often it fits whole: one measure. Otherwise each word is measured
    // once, and the lines are made of words and spaces.
    if (const double whole = metrics.horizontalAdvance(text); whole <= width) {
        if (widest)
            *widest = whole;
        return {text};
    }
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    QStringList lines;
    std::vector<double> widths;
    QString current;
    double currentWidth = 0;
    // Runs of spaces count as one break, since empty pieces are skipped. With width 50, a space of
    // 5 and words of 20, 20 and 60: "ab cd" takes 45, "efgh" starts a new line at 60 and is then
    // elided to 50.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const double wordWidth = metrics.horizontalAdvance(word);
        // A word joins the line only when the line already holds one, so a word wider than `width`
        // still starts a line of its own.
        if (!current.isEmpty() && currentWidth + space + wordWidth <= width) {
            current += u' ' + word;
            currentWidth += space + wordWidth;
            continue;
        }
        if (!current.isEmpty()) {
            lines << current;
            widths.push_back(currentWidth);
        }
        current = word;
        currentWidth = wordWidth;
    }
    if (!current.isEmpty()) {
        lines << current;
        widths.push_back(currentWidth);
    }
    // Only a lone word can be wider than `width`. An elided line counts as `width` in `widest`.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (widths[size_t(i)] > width)
            lines[i] = metrics.elidedText(lines[i], Qt::ElideRight, width);
        if (widest)
            *widest = std::max(*widest, std::min(widths[size_t(i)], width));
    }
    return lines;
}
