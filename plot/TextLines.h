#pragma once

#include <QString>
#include <QStringList>

class QFontMetricsF;

// A text in lines no wider than `width`, broken between words: a word that
// is wider alone is shortened at its end, the rest is never cut. `widest`,
// where asked, is the widest line's width.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, double width,
                    double *widest = nullptr);
