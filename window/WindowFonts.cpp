#include "WindowFonts.h"

namespace WindowFonts {

QFont consolas()
{
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Consolas"), QStringLiteral("Inconsolata"));
        return true;
    }();
    Q_UNUSED(substituted);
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
