#pragma once

// What the screen shows, read back from the display server rather than drawn
// again into an image: a widget's own grab() takes another drawing path, one
// that can succeed where nothing reaches the screen.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace ScreenImage {

// Whether this platform shows windows on a real screen, which can be read back.
inline bool available()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}

// The pixels of `widget` as its screen shows them, once it has drawn itself.
inline QImage of(QWidget *widget)
{
    widget->repaint();
    QCoreApplication::processEvents();
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The columns between the first and last pixel that differs from the field's
// background, inside `inset` pixels of its edges; {-1, -1} where there is none.
inline std::pair<int, int> inkColumns(const QImage &image, int inset)
{
    // The colour most of the inside has: any one pixel may be the text's,
    // as where a style draws top-aligned text close to the frame.
    QHash<QRgb, int> counts;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = image.pixel(image.width() / 2, inset);
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int first = -1, last = -1;
    for (int x = inset; x < image.width() - inset; ++x) {
        for (int y = inset; y < image.height() - inset; ++y) {
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace ScreenImage

// First in a test function that reads the screen back: on a platform that
// shows none (offscreen), the leg runs the rest and skips it, saying why.
#define SKIP_WITHOUT_SCREEN_READ_BACK()                                                            \
    do {                                                                                           \
        if (!ScreenImage::available())                                                             \
            QSKIP(qPrintable(QStringLiteral("the %1 platform shows no screen to read back")        \
                                 .arg(QGuiApplication::platformName())));                          \
    } while (false)
