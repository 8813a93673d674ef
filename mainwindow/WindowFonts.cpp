#include "WindowFonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace WindowFonts {

namespace {

// Asks only for a family that is installed, looked up once: a missing family
// would send Qt through fontconfig's whole fallback search for every font.
// One list of the installed families costs less than asking for each.
bool isInstalled(const QString &family)
{
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

} // namespace

QFont consolas()
{
    static const QString family =
        !isInstalled(QStringLiteral("Consolas")) && isInstalled(QStringLiteral("Inconsolata"))
            ? QStringLiteral("Inconsolata")
            : QStringLiteral("Consolas");
    QFont font(family);
    font.setPointSizeF(11.25);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont verdana()
{
    // Without Verdana, the desktop's own font as it is, but for its size:
    // Qt has already searched its fallbacks for the menus.
    static const bool hasVerdana = isInstalled(QStringLiteral("Verdana"));
    QFont font = QApplication::font();
    if (hasVerdana) {
        font = QFont(QStringLiteral("Verdana"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(9.75);
    return font;
}

} // namespace WindowFonts
