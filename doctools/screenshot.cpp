// Takes a picture of the window as a person would see it, for docs/:
//   dravik_screenshot OUT.png [--dark-after-show]
//   dravik_screenshot OUT.png --profile DEPTH...   (the Stress Profile after a run
//                                                  of these depths)
//   dravik_screenshot OUT.png --bulb DEPTH...      (its Pressure Bulb page)
// The platform, the scale, the fonts' dpi and the style come from the
// environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, QT_FONT_DPI,
// QT_STYLE_OVERRIDE, ...). Where the platform shows a screen the picture is
// read back from it, as the window is really shown.
#include "DepthTable.h"
#include "frmIO.h"
#include "frmProfile.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

// Whether the platform shows windows on a real screen, which can be read back.
static bool screenShown()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        qCritical("usage: dravik_screenshot OUT.png [--dark-after-show]");
        return 2;
    }
    frmIO window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    qsizetype at = arguments.indexOf(QStringLiteral("--profile"));
    const bool bulb = at < 0 && (at = arguments.indexOf(QStringLiteral("--bulb"))) > 0;
    if (at > 0) {
        // The rows a run of these depths leaves, handed over as the run does.
        const NumberSymbols symbols = NumberSymbols::of(window.regionalSettings());
        const QStringList depths = arguments.mid(at + 1);
        const DepthTable table =
            tableOfRun(depths, QStringLiteral("100"), QStringLiteral("10"), symbols);
        window.finished(table, int(depths.size()));
        window.showProfile();
        auto *profile = window.findChild<frmProfile *>();
        if (!profile || !QTest::qWaitForWindowExposed(profile))
            return 1;
        if (bulb)
            profile->showPage(1);
        QTest::qWait(300);
        return profile->screen()->grabWindow(profile->winId()).save(arguments[1]) ? 0 : 1;
    }
    if (arguments.contains(QStringLiteral("--dark-after-show"))) {
        // A desktop switched to a dark theme while the program runs.
        QPalette dark = QApplication::palette();
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::Button, QColor(40, 40, 40));
        dark.setColor(QPalette::Base, QColor(25, 25, 25));
        dark.setColor(QPalette::AlternateBase, QColor(35, 35, 35));
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            dark.setColor(role, QColor(230, 230, 230));
        QApplication::setPalette(dark);
    }
    QTest::qWait(200);
    const QPixmap picture =
        screenShown() ? window.screen()->grabWindow(window.winId()) : window.grab();
    return picture.save(arguments[1]) ? 0 : 1;
}
