// The window in the look the system gives it (its style, light or dark, its
// dpi), as the screen shows it: every text whole and readable against what
// is behind it, and the read-only fields told from the editable ones. A leg
// names the Qt, the style, the colours and the dpi it must meet, and fails
// where another is in force.
#include "DialogScript.h"
#include "ScreenImage.h"
#include "TestFiles.h"
#include "TestRegion.h"
#include "WindowFixture.h"
#include "frmIO.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// WCAG's relative luminance and contrast ratio, from sRGB.
double luminance(QRgb colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of `area` have: what the text is drawn on.
QRgb background(const QImage &image, QRect area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](auto &a, auto &b) { return a.second < b.second; })
        ->first;
}

// What the screen shows of a text: the pixels that differ from the same
// place without it, the box around them, and the strongest contrast of one
// of them with what is behind it there.
struct Ink
{
    double contrast = 1;
    QRect box;
    int pixels = 0;
};

Ink inkBetween(const QImage &with, const QImage &without)
{
    Ink ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const double c = contrast(with.pixel(x, y), without.pixel(x, y));
            ink.contrast = std::max(ink.contrast, c);
            if (c >= 1.5) { // not a faint edge of anti-aliasing
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
        }
    }
    return ink;
}

// Where a widget draws its text, in its own logical pixels.
QRect textArea(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->contentsRect();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                            box);
    }
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
}

// A logical area of a widget in the pixels of its image from the screen,
// whole pixels only.
QRect inDevicePixels(QRect logical, const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(QPoint(int(std::ceil(logical.left() * ratio)),
                        int(std::ceil(logical.top() * ratio))),
                 QPoint(int(std::floor((logical.right() + 1) * ratio)) - 1,
                        int(std::floor((logical.bottom() + 1) * ratio)) - 1))
        .intersected(image.rect());
}

// A group box keeps the gap in its frame for a title of spaces, so that
// what differs is the title's ink alone.
void setTextOf(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(text.isEmpty() ? QString(box->title().size(), u' ') : text);
    else
        qobject_cast<QLineEdit *>(widget)->setText(text);
}

QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return qobject_cast<const QLineEdit *>(widget)->text();
}

} // namespace

class TestWindowLook : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lookInForce();
    void textsWholeAndReadable_data();
    void textsWholeAndReadable();
    void readOnlyFieldsToldApart();

private:
    QImage shown(QWidget *widget);
};

void TestWindowLook::initTestCase()
{
    requireScreenReadBack();
    initLeg();
}

// Results in both output fields, so that every text of the window is there.
void TestWindowLook::init()
{
    openWindow(QPoint(0, 0));
    if (QTest::currentTestFailed())
        return;
    m_window->findChild<QAction *>("mnuRun")->trigger();
    QVERIFY(!m_window->findChild<QLineEdit *>("txtqz")->text().isEmpty());
    // No cursor drawn among the text's pixels.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

void TestWindowLook::cleanup()
{
    closeWindow();
}

QImage TestWindowLook::shown(QWidget *widget)
{
    return ScreenImage::of(widget);
}

// The Qt, the style, the colours and the dpi the leg is for, and no other.
void TestWindowLook::lookInForce()
{
    if (const QString qt = qEnvironmentVariable("DRAVIK_TEST_QT_VERSION"); !qt.isEmpty())
        QCOMPARE(QString::fromLatin1(qVersion()), qt);
    QCOMPARE(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    if (const QString style = qEnvironmentVariable("DRAVIK_TEST_STYLE"); !style.isEmpty())
        QCOMPARE(m_window->style()->name(), style);
    const QString colours = qEnvironmentVariable("DRAVIK_TEST_COLOURS");
    if (!colours.isEmpty()) {
        const bool dark = colours == QLatin1String("dark");
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) // Qt tells the system's colours from 6.5 on
        QCOMPARE(QGuiApplication::styleHints()->colorScheme(),
                 dark ? Qt::ColorScheme::Dark : Qt::ColorScheme::Light);
#endif
        // The window's own background from the screen, not its palette.
        const QImage window = shown(m_window.get());
        const QRgb behind = window.pixel(window.width() / 2, window.height() - 3);
        QVERIFY2((qGray(behind) < 128) == dark, qPrintable(u"the window is drawn in #%1"_s.arg(
                                                    behind & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
    if (const int dpi = qEnvironmentVariableIntValue("DRAVIK_TEST_SCREEN_DPI")) {
        const QScreen *screen = m_window->screen();
        QVERIFY2(std::lround(m_window->devicePixelRatioF() * 96) == dpi,
                 qPrintable(u"the window's pixel ratio is %1 on a screen of %2 dpi, ratio %3"_s
                                .arg(m_window->devicePixelRatioF())
                                .arg(screen->logicalDotsPerInch() * screen->devicePixelRatio())
                                .arg(screen->devicePixelRatio())));
    }
}

void TestWindowLook::textsWholeAndReadable_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Frame2", "Frame1", "Label14", "Label1", "Label3", "Label2", "Label4",
                             "Label6", "Label5", "txtq", "txtB", "txtz", "txtNzp", "txtK", "txtqz"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each text stands out from what it is drawn on as WCAG asks of text (4.5:1),
// and shows as much ink, as wide and as tall, as the same text with room to
// spare: a text cut at a side, the top or the bottom shows less.
void TestWindowLook::textsWholeAndReadable()
{
    QFETCH(QString, name);
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    const QString text = textOf(widget);
    QVERIFY(!text.isEmpty());
    auto inkOf = [this](QWidget *shownIn, const QString &shownText) {
        const QImage with = shown(shownIn);
        setTextOf(shownIn, {});
        const QImage without = shown(shownIn);
        setTextOf(shownIn, shownText);
        return inkBetween(with, without);
    };

    const Ink ink = inkOf(widget, text);
    QVERIFY2(!ink.box.isEmpty(), "no text to be seen");
    QVERIFY2(ink.contrast >= 4.5, qPrintable(u"contrast %1:1"_s.arg(ink.contrast, 0, 'f', 2)));
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
        return; // where its lines break is the window's own test's

    // A group box beside a group box, whose frame shows the same around the
    // title; a label beside the rest.
    QGroupBox roomyBox(text, m_window->centralWidget());
    QLabel roomyLabel(text, m_window->centralWidget());
    roomyLabel.setAlignment(Qt::AlignCenter);
    QWidget &roomy =
        qobject_cast<QGroupBox *>(widget) ? static_cast<QWidget &>(roomyBox) : roomyLabel;
    roomy.setFont(widget->font());
    roomy.setGeometry(0, 0, m_window->centralWidget()->width(),
                      QFontMetrics(widget->font()).height() * 4);
    roomy.setAutoFillBackground(true);
    roomy.show();
    roomy.raise();
    const Ink all = inkOf(&roomy, text);
    // Up to a pixel either way where the text falls on another subpixel.
    const int slack = int(std::ceil(widget->devicePixelRatioF()));
    QVERIFY2(std::abs(ink.box.width() - all.box.width()) <= slack &&
                 std::abs(ink.box.height() - all.box.height()) <= slack,
             qPrintable(u"%1x%2 pixels of text shown, %3x%4 with room"_s.arg(ink.box.width())
                            .arg(ink.box.height())
                            .arg(all.box.width())
                            .arg(all.box.height())));
    // And about as much ink inside that box: a text partly hidden, behind a
    // frame or cut by its room's edge, shows less.
    QVERIFY2(ink.pixels * 10 >= all.pixels * 9,
             qPrintable(u"%1 pixels of ink shown, %2 with room"_s.arg(ink.pixels).arg(all.pixels)));
}

// Read-only fields lie on the window's own colour, editable ones on the
// colour of things to fill in, and the two differ on the screen.
void TestWindowLook::readOnlyFieldsToldApart()
{
    // A difference the eye sees between two flat colours side by side.
    constexpr double told = 1.05;
    auto fieldColour = [&](const char *name) {
        auto *edit = m_window->findChild<QLineEdit *>(name);
        const QImage image = shown(edit);
        return background(image, inDevicePixels(textArea(edit), image));
    };
    const QImage frame = shown(m_window->findChild<QWidget *>("Frame2"));
    const QRgb window = background(frame, frame.rect());
    for (const char *readOnly : {"txtq", "txtB", "txtK", "txtqz"}) {
        for (const char *editable : {"txtz", "txtNzp"}) {
            const QRgb a = fieldColour(readOnly), b = fieldColour(editable);
            QVERIFY2(contrast(a, b) >= told,
                     qPrintable(u"%1 #%2 and %3 #%4"_s.arg(readOnly)
                                    .arg(a & 0xffffff, 6, 16, QLatin1Char('0'))
                                    .arg(editable)
                                    .arg(b & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
        QVERIFY2(contrast(fieldColour(readOnly), window) < told, readOnly);
    }
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
