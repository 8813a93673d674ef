/*
 * Builds the window's fixed fonts with fractional point sizes and style hints, so a missing family
 * falls back by kind; the monospace substitution is registered once per process.
 */
#include "WindowFonts.h"

#include <mutex>

namespace WindowFonts {

QFont consolas()
{
    static std::once_flag substituted;
    std::call_once(substituted, [] {
        QFont::insertSubstitution(QStringLiteral("Consolas"), QStringLiteral("Inconsolata"));
    });
    QFont font(QStringLiteral("Consolas"));
    font.setPointSizeF(11.25);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont verdana()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(9.75);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace WindowFonts
