/*
 * Drives the main window through Qt Test, checking its layout, colours, fonts, focus order and
 * menus against the design, and triggering menu commands to check what the fields, the dialogs and
 * the results file show afterwards. init opens the window and cleanup closes it around each test
 * slot, so field edits do not carry from one test to the next. Dialog answers go to m_script
 * before the command that raises them, and its seen list records each prompt and box in the order
 * shown. FailingSurface drives the run command without the window, and ViewerStandIn catches the
 * URL that Show File would hand to the desktop.
 */
#include "DialogScript.h"
#include "InfoBoxes.h"
#include "MenuCommands.h"
#include "Pictures.h"
#include "ResultsFile.h"
#include "TestFiles.h"
#include "TestRegion.h"
#include "WindowFixture.h"
#include "frmIO.h"
#include "modRun.h"

#include <QAction>
#include <QDesktopServices>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

// A window whose fields fail in a way the calculation never raises itself.
class FailingSurface : public RunSurface
{
public:
    // standard chooses what readField throws: a std::runtime_error when true, a plain int when
    // false.
    explicit FailingSurface(bool standard) : m_standard(standard) {}
    // Throws on each call, so a run stops at its first field read, before any prompt or output.
    QString readField(InputField) override
    {
        if (m_standard)
            throw std::runtime_error("the field is gone");
        // An int is not a std::exception, so only a catch-all handler can take it; the test
        // expects the "unknown error" wording for this case.
        throw 42;
    }
    // The remaining overrides do nothing or return empty or C-locale values, because the run never
    // gets past the first read.
    void setField(OutputField, const QString &) override {}
    QString ask(const QString &) override { return {}; }
    void inform(const QString &) override {}
    QLocale regionalSettings() const override { return QLocale::c(); }

private:
    bool m_standard;
};

// Receives the URL that Show File hands to the desktop, in place of a viewer.
class ViewerStandIn : public QObject
{
    Q_OBJECT
public:
    // Each URL handed to open, in arrival order; showFile expects exactly one entry, or none when
    // a warning is due.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler names this slot by the string "open", so its name and
    // signature must stay as they are.
    void open(const QUrl &url) { opened << url; }
};

// Qt Test runs the private slots in declaration order, feeding each row of a _data slot to the
// test of the same name; the fixture supplies m_window, m_script, m_dir and the file helpers.
class TestWindow : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design_data();
    void design();
    void windowAndPicture();
    void fieldsAndLabels_data();
    void fieldsAndLabels();
    void pictureFollowsTheScreen_data();
    void pictureFollowsTheScreen();
    void coloursFollowTheTheme();
    void textFits();
    void tabOrder();
    void menus();

    void runSingleDepth_data();
    void runSingleDepth();
    void altRRuns();
    void longTextsKeptWhole();
    void runMultiDepth();
    void cancelledRun();
    void failureShowsWarning_data();
    void failureShowsWarning();
    void unexpectedFailuresShowWarning_data();
    void unexpectedFailuresShowWarning();
    void earlyEndsKeepTheWindow_data();
    void earlyEndsKeepTheWindow();
    void infoBoxes_data();
    void infoBoxes();
    void showFile_data();
    void showFile();
    void showFileWithoutViewer();
    void exitCloses();

private:
    // Both return null when no child has the name; runMenu checks for that, but callers of field()
    // dereference the result directly.
    QAction *action(const char *name) { return m_window->findChild<QAction *>(name); }
    QLineEdit *field(const char *name) { return m_window->findChild<QLineEdit *>(name); }
    // Triggers the named action; a missing action fails the test.
    void runMenu(const char *name);
    void runExample();
    // Scales a 96-dpi design rectangle to the window's logical dpi.
    QRect atWindowDpi(QRect at96) const;
    // Checks the field, frame and note colours that the window should derive from the given
    // palette.
    static void checkColours(const QWidget &window, const QPalette &theme);
};

void TestWindow::initTestCase()
{
    // Runs once, before the first test slot.
    initLeg();
}

void TestWindow::init()
{
    openWindow();
    // If openWindow failed, m_window cannot be used, so the test stops here and the failure is
    // kept.
    if (QTest::currentTestFailed())
        return;
    // Key clicks and focus checks in tabOrder, fieldsAndLabels and altRRuns depend on the window
    // being active.
    m_window->activateWindow();
}

void TestWindow::cleanup()
{
    closeWindow();
}

void TestWindow::runMenu(const char *name)
{
    QAction *command = action(name);
    // QVERIFY returns only from runMenu; the failure is recorded, but the calling test carries on
    // past this call.
    QVERIFY(command);
    command->trigger();
}

// Three depths 5, 10 and 20, answered as a person would, and the completion box closed.
void TestWindow::runExample()
{
    // With Nzp at 3 the run prompts three times; the three depths and the OK for the completion
    // box must be queued before the menu fires, leaving four entries in seen.
    field("txtNzp")->setText("3");
    m_script->type("5");
    m_script->type("10");
    m_script->type("20");
    m_script->ok();
    runMenu("mnuRun");
}

// Every control where the design puts it: twips divided by 15.
void TestWindow::design_data()
{
    // One row per control: its object name, its parent's name, its rectangle in 96-dpi pixels, and
    // its title or text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // The control's name serves as both the row tag and the object name that is searched for.
    auto row = [](const char *name, const char *parent, QRect geometry, const QString &text) {
        QTest::newRow(name) << name << parent << geometry << text;
    };
    // "client" is the object name the window gives to the parent of the two frames, the note and
    // the picture.
    row("Frame2", "client", {8, 0, 361, 185}, "Input");
    row("Label14", "Frame2", {16, 32, 249, 17}, "Footing pressure in D: q(kPa) =");
    row("txtq", "Frame2", {272, 24, 73, 26}, "100");
    row("Label1", "Frame2", {16, 72, 177, 17}, "Footing side: B(m) =");
    row("txtB", "Frame2", {272, 64, 73, 26}, "10");
    row("Label3", "Frame2", {16, 112, 249, 17}, "Deep of qz: z(m) =");
    row("txtz", "Frame2", {272, 104, 73, 26}, "1");
    row("Label2", "Frame2", {16, 152, 249, 17}, "Number z of points: Nzp =");
    row("txtNzp", "Frame2", {272, 144, 73, 26}, "1");
    row("Frame1", "client", {8, 184, 361, 105}, "Output");
    row("Label4", "Frame1", {16, 32, 249, 17}, "Factor K: K = qz/q =");
    // Output fields start empty; they show values only after a run.
    row("txtK", "Frame1", {272, 24, 73, 26}, "");
    row("Label6", "Frame1", {16, 72, 249, 17}, "Soil pressure: qz(kN/m²) =");
    row("txtqz", "Frame1", {272, 64, 73, 26}, "");
    row("Label5", "client", {8, 296, 361, 81},
        "Note: If the number of z points Nzp = 1 then the output is given in this console for "
        "the input z, but if Nzp > 1 then the output is write in txt file Output.txt.");
    // The picture shows a pixmap, so its text stays empty.
    row("Picture1", "client", {384, -8, 313, 385}, "");
}

void TestWindow::design()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    // findChild searches the whole widget tree, so a control nested inside a frame is still found
    // by name.
    auto *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // The table holds 96-dpi numbers, so the same rows apply on a 144-dpi display after
    // atWindowDpi scales them.
    QCOMPARE(widget->geometry(), atWindowDpi(geometry));
    // The text column means the title for a group box and the text for a label or an edit.
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(box->title(), text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(edit->text(), text);
}

// The design's pixels at 96 dpi, at the window's own logical dpi: twips
// convert at 1440 to the logical inch, rounded to the nearest pixel.
QRect TestWindow::atWindowDpi(QRect at96) const
{
    // Integer dpi from the window itself, which can differ from the primary screen's dpi.
    const int dpi = m_window->logicalDpiX();
    // Dividing by 96.0 keeps the product in floating point before rounding, and lround rounds
    // halves away from zero: at 144 dpi, 73 becomes 109.5 and then 110.
    auto scaled = [dpi](int pixels) { return int(std::lround(pixels * dpi / 96.0)); };
    return {scaled(at96.x()), scaled(at96.y()), scaled(at96.width()), scaled(at96.height())};
}

void TestWindow::windowAndPicture()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Dravik V1 R0"));
    // Example: at 144 dpi the width of 705 scales to 1057.5, which rounds to 1058, the value
    // checked again below.
    QCOMPARE(m_window->centralWidget()->size(), atWindowDpi({0, 0, 705, 385}).size());
    // The CTest entries that change the display say what the window must see.
    if (const QString platform = qEnvironmentVariable("DRAVIK_TEST_PLATFORM"); !platform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), platform);
    if (const int dpi = qEnvironmentVariableIntValue("DRAVIK_TEST_DPI"))
        QCOMPARE(m_window->logicalDpiX(), dpi);
    if (const int ratio = qEnvironmentVariableIntValue("DRAVIK_TEST_RATIO"))
        QCOMPARE(m_window->devicePixelRatioF(), qreal(ratio));
    // A direct check that the half pixel in 1057.5 rounds up.
    if (m_window->logicalDpiX() == 144)
        QCOMPARE(m_window->centralWidget()->width(), 1058); // 10575 twips at 10 a pixel
    // The design has a fixed size, so the window offers a minimize button but no maximize button.
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!m_window->windowIcon().isNull());

    // Controls keep their places when the window is resized.
    m_window->resize(1200, 900);
    QCOMPARE(field("txtNzp")->geometry(), atWindowDpi({272, 144, 73, 26}));

    // The schematic for the screen's pixel ratio, at its natural size.
    auto *picture = m_window->findChild<QLabel *>("Picture1");
    // The pixmap's ratio and size show which rendering of the schematic was chosen for this
    // screen.
    const QPixmap schematic = picture->pixmap();
    const qreal ratio = m_window->devicePixelRatioF();
    // At 144 dpi zoom is 1.5, so on a 2x screen the pixmap is SchematicSize times 3.
    const qreal zoom = m_window->logicalDpiX() / 96.0; // beside 144-dpi fonts, 1.5 times
    QCOMPARE(schematic.devicePixelRatio(), ratio);
    QCOMPARE(schematic.size(), (QSizeF(Pictures::SchematicSize) * ratio * zoom).toSize());
    QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    const QImage image = schematic.toImage();
    // A transparent pixel would compare unequal to opaque black, so this fails on an empty or
    // undrawn pixmap.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));

    // Where Dravik is not installed, the icons built into it.
    QCOMPARE(m_window->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

// Moved to a screen of another pixel ratio, the window shows the schematic
// drawn for it. The test platform has three screens, at 1x, 2x and 1.5x.
void TestWindow::pictureFollowsTheScreen_data()
{
    // With QT_SCALE_FACTOR at 2, for example, the 1.5x screen reports 3.0, so byRatio multiplies
    // the wanted ratio by the 1x screen's reported ratio.
    QTest::addColumn<qreal>("design"); // the screen's ratio before any QT_SCALE_FACTOR
    QTest::newRow("to 2x") << 2.0;
    QTest::newRow("to 1.5x") << 1.5;
}

void TestWindow::pictureFollowsTheScreen()
{
    QFETCH(qreal, design);
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The moves need the 1x screen plus the target screen, which the three-screen platform
    // provides.
    if (screens.size() < 3)
        QSKIP("the platform has one screen");
    auto byRatio = [&](qreal wanted) -> QScreen * {
        const qreal scale = screens[0]->devicePixelRatio(); // the 1x screen, scaled
        for (QScreen *screen : screens) {
            // qFuzzyCompare suffices here because screen ratios are never zero.
            if (qFuzzyCompare(screen->devicePixelRatio(), wanted * scale))
                return screen;
        }
        return nullptr;
    };
    QScreen *home = byRatio(1.0);
    QScreen *other = byRatio(design);
    // A missing 1x or target screen fails the test rather than skipping it.
    QVERIFY(home && other);

    auto *picture = m_window->findChild<QLabel *>("Picture1");
    // Visiting the other screen and then the home screen makes the schematic get redrawn in both
    // directions, including back to 1x.
    for (QScreen *to : {other, home}) {
        m_window->windowHandle()->setScreen(to);
        m_window->move(to->geometry().topLeft() + QPoint(20, 20));
        const qreal ratio = to->devicePixelRatio();
        // Waits up to 2000 ms for the window to take the new ratio; a platform that never moves it
        // skips the test rather than failing it.
        if (!QTest::qWaitFor([&] { return m_window->devicePixelRatioF() == ratio; }, 2000))
            QSKIP("this platform keeps the window on the screen it started on");
        // The new pixmap can arrive after the ratio change, so the comparison is retried until it
        // matches.
        QTRY_COMPARE(picture->pixmap().devicePixelRatio(), ratio);
        QCOMPARE(picture->pixmap().size(), (QSizeF(Pictures::SchematicSize) * ratio).toSize());
    }
}

void TestWindow::fieldsAndLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("readOnly");

    // Only txtz and txtNzp accept typing; q and B are fixed inputs, and K and qz are outputs.
    QTest::newRow("txtq") << u"txtq"_s << u"Label14"_s << true;
    QTest::newRow("txtB") << u"txtB"_s << u"Label1"_s << true;
    QTest::newRow("txtz") << u"txtz"_s << u"Label3"_s << false;
    QTest::newRow("txtNzp") << u"txtNzp"_s << u"Label2"_s << false;
    QTest::newRow("txtK") << u"txtK"_s << u"Label4"_s << true;
    QTest::newRow("txtqz") << u"txtqz"_s << u"Label6"_s << true;
}

void TestWindow::fieldsAndLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(bool, readOnly);

    QLineEdit *edit = m_window->findChild<QLineEdit *>(name);
    QCOMPARE(edit->isReadOnly(), readOnly);
    // AlignAbsolute keeps numbers on the right even when the window's locale reads right to left,
    // as in the ar_EG and fa_IR runs.
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
    // The application palette for this widget's class; read-only fields take its Window colour as
    // their background.
    const QPalette plain = QApplication::palette(edit);
    QCOMPARE(edit->palette().color(QPalette::Base),
             readOnly ? plain.color(QPalette::Window) : plain.color(QPalette::Base));
    // The label's buddy is the field that its mnemonic moves focus to.
    QCOMPARE(m_window->findChild<QLabel *>(label)->buddy(), edit);

    // Typing reaches the editable fields only.
    const QString before = edit->text();
    edit->setFocus();
    // A key click on a read-only field must leave its text unchanged.
    QTest::keyClicks(edit, "7");
    QCOMPARE(edit->text(), readOnly ? before : before + "7");

    // Consolas where it is installed, else straight away Inconsolata.
    QVERIFY(QStringList({"Consolas", "Inconsolata"}).contains(edit->font().family()));
    QCOMPARE(edit->font().pointSizeF(), 11.25);
    QCOMPARE(QFontInfo(edit->font()).family(), QStringLiteral("Inconsolata"));
}

// The design's black text only where the background is light; read-only
// fields and the note in the menu colour. Checked against a theme's palette.
void TestWindow::checkColours(const QWidget &window, const QPalette &theme)
{
    // All six fields, inputs and outputs alike.
    for (const char *name : {"txtq", "txtB", "txtz", "txtNzp", "txtK", "txtqz"}) {
        const auto *edit = window.findChild<QLineEdit *>(name);
        // Read-only fields take the theme's Window colour as their background; editable fields
        // take its Base colour.
        const QColor base =
            edit->isReadOnly() ? theme.color(QPalette::Window) : theme.color(QPalette::Base);
        QCOMPARE(edit->palette().color(QPalette::Base), base);
        // The lightness threshold of 128 picks the text colour: a Base of (25, 25, 25) has
        // lightness 25, so the text must be the theme's own text colour rather than black.
        QCOMPARE(edit->palette().color(QPalette::Text),
                 base.lightness() >= 128 ? QColor(Qt::black) : theme.color(QPalette::Text));
    }
    const QColor frame = theme.color(QPalette::Window);
    QCOMPARE(window.findChild<QGroupBox *>("Frame2")->palette().color(QPalette::WindowText),
             frame.lightness() >= 128 ? QColor(Qt::black) : theme.color(QPalette::WindowText));
    // The note's background must match the frame colour, not the Base colour.
    QCOMPARE(window.findChild<QLabel *>("Label5")->palette().color(QPalette::Window), frame);
}

// The colours follow the desktop's theme, also when it is switched while
// Dravik runs, both ways.
void TestWindow::coloursFollowTheTheme()
{
    // The light palette is whatever the application starts with; the dark one copies it and
    // replaces only four roles.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));

    checkColours(*m_window, light);
    QApplication::setPalette(dark);
    // setPalette posts change events, and they must be delivered before the window's colours are
    // read.
    QCoreApplication::sendPostedEvents(); // the desktop's change reaches the window
    checkColours(*m_window, dark);
    {
        // A window built while the dark palette is active must pick it up at construction; the
        // scope destroys it before the palette is restored.
        frmIO startedDark;
        checkColours(startedDark, dark);
    }
    // Restoring the light palette checks the switch back and leaves later tests with the palette
    // they started with.
    QApplication::setPalette(light);
    QCoreApplication::sendPostedEvents();
    checkColours(*m_window, light);
}

void TestWindow::textFits()
{
    // Empty labels, such as the picture, are skipped.
    for (const QLabel *label : m_window->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        // contentsRect excludes the frame, so the boxed note has less room than its geometry.
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // A wrapping label fits if the height it needs at its current width is no more than
            // the height it has.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->objectName()));
        } else {
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width(),
                     qPrintable(label->objectName()));
            QVERIFY2(metrics.height() <= room.height(), qPrintable(label->objectName()));
        }
    }
    for (const auto *frame : m_window->findChildren<QGroupBox *>()) {
        // Verdana where it is installed, else the desktop's own font.
        const QString shown = QFontInfo(frame->font()).family();
        // Accepts Verdana or, failing that, the application's default family, so the check holds
        // whether or not Verdana is installed.
        QVERIFY2(shown == "Verdana" || shown == QFontInfo(QApplication::font()).family(),
                 qPrintable(shown));
        QCOMPARE(frame->font().pointSizeF(), 9.75);
    }
    // The note: a plain single-line box.
    QCOMPARE(m_window->findChild<QLabel *>("Label5")->frameStyle(),
             int(QFrame::Box | QFrame::Plain));
}

void TestWindow::tabOrder()
{
    // Starting at txtqz, Tab must reach the outputs before the inputs; the final txtqz shows that
    // the cycle wraps round, and that read-only fields still take focus.
    const QStringList order = {"txtqz", "txtK", "txtq", "txtB", "txtz", "txtNzp", "txtqz"};
    field("txtqz")->setFocus();
    for (const QString &name : order) {
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void TestWindow::menus()
{
    const QList<QAction *> bar = m_window->menuBar()->actions();
    // Run sits on the bar as a command of its own, so bar[1] is the mnuRun action and has no menu.
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0]->text(), QStringLiteral("&File"));
    QCOMPARE(bar[0]->menu()->objectName(), QStringLiteral("mnuFile"));
    QCOMPARE(bar[1], action("mnuRun"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Run"));
    QCOMPARE(bar[2]->text(), QStringLiteral("&Help"));
    QCOMPARE(bar[2]->menu()->objectName(), QStringLiteral("mnuHelp"));

    auto texts = [](const QMenu *menu) {
        QStringList result;
        for (const QAction *item : menu->actions())
            result << item->objectName() + '=' + item->text();
        return result;
    };
    QCOMPARE(texts(bar[0]->menu()), (QStringList{"mnuShowFile=&Show File",
                                                 "mnuShowProfile=Show &Profile", "mnuExit=&Exit"}));
    QCOMPARE(texts(bar[2]->menu()), (QStringList{"mnuContents=&Contents", "mnuAbout=&About"}));
    // No action has a keyboard shortcut; Alt+R works only through the & mnemonic in "&Run".
    for (const QAction *item : m_window->findChildren<QAction *>())
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->objectName()));
}

void TestWindow::runSingleDepth_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("qz");

    // Columns: the window's locale, the z typed in, and the expected K and qz. With q at its
    // default of 100, K .36 gives qz 36; K is written without a leading zero.
    QTest::newRow("defaults") << u"C"_s << u"1"_s << u"1.00"_s << u"100"_s;
    QTest::newRow("z = B") << u"C"_s << u"10"_s << u".36"_s << u"36"_s;
    // At a depth where K shows as .00, the qz field is left empty rather than showing zero.
    QTest::newRow("qz rounds to nothing") << u"C"_s << u"25.6"_s << u".00"_s << u""_s;
    QTest::newRow("negative K") << u"C"_s << u"30"_s << u"-.04"_s << u"-4"_s;
    // In the region's own digits and signs, so each result reads as one number there.
    QTest::newRow("de_DE") << u"de_DE"_s << u"2,5"_s << u",93"_s << u"93"_s;
    QTest::newRow("ar_EG") << u"ar_EG"_s << u"\u0661\u0660"_s << u"\u066B\u0663\u0666"_s
                           << u"\u0663\u0666"_s;
    // Depth typed with a point in a region whose own separator differs must still be read.
    QTest::newRow("ar_EG, typed with a point")
        << u"ar_EG"_s << u"2.5"_s << u"\u066B\u0669\u0663"_s << u"\u0669\u0663"_s;
    QTest::newRow("fa_IR negative")
        << u"fa_IR"_s << u"\u06F3\u06F0"_s << u"\u200E\u2212\u066B\u06F0\u06F4"_s
        << u"\u200E\u2212\u06F4"_s;
}

void TestWindow::runSingleDepth()
{
    QFETCH(QString, locale);
    QFETCH(QString, z);
    QFETCH(QString, K);
    QFETCH(QString, qz);

    // The locale is set on the window, and the expected texts follow it.
    m_window->setLocale(QLocale(locale));
    field("txtz")->setText(z);
    runMenu("mnuRun");
    QCOMPARE(field("txtK")->text(), K);
    QCOMPARE(field("txtqz")->text(), qz);
    // With Nzp at 1 the run raises no dialog and writes no results file.
    QVERIFY(m_script->seen.isEmpty());
    QVERIFY(!QFile::exists(ResultsFileName));
}

void TestWindow::altRRuns()
{
    // The key goes to the window, and the mnemonic handling can follow as a later event, hence the
    // retrying comparison.
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(field("txtK")->text(), QStringLiteral("1.00"));
    QCOMPARE(field("txtqz")->text(), QStringLiteral("100"));
}

// A text longer than Qt's usual 32767 characters, pasted into the z field or
// typed at a prompt, is read whole: cut, it would read as another number.
void TestWindow::longTextsKeptWhole()
{
    // 40000 zeros before the 5 still read as 5; cut at QLineEdit's default maxLength of 32767, the
    // text would hold only zeros.
    const QString five = QString(40000, u'0') + u'5';
    field("txtz")->setText(five);
    // setText keeps the whole text only if the field's maxLength has been raised above the
    // default.
    QCOMPARE(field("txtz")->text(), five);
    runMenu("mnuRun");
    QCOMPARE(field("txtK")->text(), QStringLiteral(".69"));
    QVERIFY(m_script->seen.isEmpty());

    // The same long text is given as the answer to a prompt, with Nzp at 2 so a table is written.
    field("txtNzp")->setText("2");
    m_script->type(five);
    m_script->type("10");
    m_script->ok();
    runMenu("mnuRun");
    const QList<QByteArray> lines = readAll(ResultsFileName).split('\n');
    // Splitting on LF leaves an empty piece after the final line end, giving 12 + 2 + 1 = 15
    // pieces.
    QCOMPARE(lines.size(), 15); // twelve heading lines, two rows, and after the last CR LF
    // The depth is written out as it was typed, followed by a space, not as a reformatted 5.
    QVERIFY(lines[12].startsWith(five.toLatin1() + ' '));
    // The trailing CR belongs to the CR LF line end, which the split on LF leaves behind.
    QVERIFY(lines[12].endsWith("2.00          0.69          69.01\r"));
}

void TestWindow::runMultiDepth()
{
    runExample();

    // Three depth prompts followed by the completion box.
    QCOMPARE(m_script->seen.size(), 4);
    for (int i = 0; i < 3; ++i) {
        const DialogScript::Seen &prompt = m_script->seen[i];
        QVERIFY(prompt.isPrompt);
        QCOMPARE(prompt.title, QStringLiteral("Dravik"));
        // Prompts are numbered from 1, as in "z 1", and show no preset answer.
        QCOMPARE(prompt.text, QStringLiteral("z %1").arg(i + 1));
        QCOMPARE(prompt.presetAnswer, QString());
        QCOMPARE(prompt.buttons, (QStringList{"OK", "Cancel"}));
    }
    const DialogScript::Seen &done = m_script->seen[3];
    QCOMPARE(done.title, QStringLiteral("Dravik"));
    QCOMPARE(done.text, QString::fromLatin1(modRun::CompletionMessage));
    QCOMPARE(done.icon, QMessageBox::Information);
    QCOMPARE(done.buttons, QStringList{"OK"});

    // The file uses the decimal sign that TestRegion reports for results files, which can differ
    // from the window's locale.
    QCOMPARE(readAll(ResultsFileName), exampleResults(TestRegion::resultsFileDecimalSign()));
    // A multi-depth run writes to the file and leaves the K field empty.
    QCOMPARE(field("txtK")->text(), QString());
}

void TestWindow::cancelledRun()
{
    // Three points asked for, but the second prompt is cancelled.
    field("txtNzp")->setText("3");
    m_script->type("5");
    m_script->cancel();
    runMenu("mnuRun");

    // Two prompts and no completion box; the file exists but holds nothing.
    QCOMPARE(m_script->seen.size(), 2);
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    QCOMPARE(field("txtK")->text(), QString());
    QCOMPARE(field("txtqz")->text(), QString());
}

void TestWindow::failureShowsWarning_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    // Empty for no obstacle; "folder" or "link" puts that object at the results file's name before
    // the runs.
    QTest::addColumn<QString>("resultsFile"); // what stands at Output.txt instead of a file
    QTest::addColumn<QString>("message");

    QTest::newRow("zero depth") << u"1"_s << u"0"_s << u""_s
                                << u"The depth z(m) must not be zero."_s;
    QTest::newRow("unreadable depth")
        << u"1"_s << u"one"_s << u""_s << u"The depth z(m) is not a number: \"one\"."_s;
    QTest::newRow("unreadable Nzp")
        << u"x"_s << u"1"_s << u""_s << u"The number of points Nzp is not a number: \"x\"."_s;
    QTest::newRow("results file is a folder")
        << u"2"_s << u"1"_s << u"folder"_s
        << u"Output.txt is a folder; Dravik writes its results only to a regular file."_s;
    QTest::newRow("results file is a link")
        << u"2"_s << u"1"_s << u"link"_s
        << u"Output.txt is a link; Dravik does not write through links."_s;
}

void TestWindow::failureShowsWarning()
{
    QFETCH(QString, nzp);
    QFETCH(QString, z);
    QFETCH(QString, resultsFile);
    QFETCH(QString, message);

    // The obstacle is created before either run, so the first run, with Nzp at 1, never touches
    // it, while the failing run with Nzp at 2 meets it.
    if (resultsFile == "folder")
        QVERIFY(QDir().mkdir(ResultsFileName));
    if (resultsFile == "link")
        MAKE_SYMBOLIC_LINK(QStringLiteral("elsewhere.txt"), ResultsFileName);
    // The defaults give K 1.00 and qz 100, which the failed run must leave in place.
    runMenu("mnuRun"); // defaults first, so there are results to keep
    field("txtNzp")->setText(nzp);
    field("txtz")->setText(z);
    m_script->ok();
    runMenu("mnuRun");

    // Each failure row is caught before the first prompt, so the only entry is the warning.
    QCOMPARE(m_script->seen.size(), 1); // the box, and no prompt
    QCOMPARE(m_script->seen[0].title, QStringLiteral("Dravik"));
    QCOMPARE(m_script->seen[0].icon, QMessageBox::Warning);
    QVERIFY2(m_script->seen[0].text.contains(message), qPrintable(m_script->seen[0].text));
    // For file obstacles the message must name the absolute path in the platform's own separators.
    if (!resultsFile.isEmpty())
        QVERIFY(m_script->seen[0].text.contains(
            QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName))));
    QVERIFY(m_window->isVisible());
    // The kept results stay in the system region's format, since this test does not change the
    // window's locale.
    QCOMPARE(field("txtK")->text(), TestRegion::inSystemRegion(u"1.00"_s));
    QCOMPARE(field("txtqz")->text(), TestRegion::inSystemRegion(u"100"_s));
}

// Whatever else a run throws, the person gets a warning box, and nothing
// escapes into the event loop.
void TestWindow::unexpectedFailuresShowWarning_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard exception") << true << "The calculation stopped: the field is gone";
    // "anything else" reaches the catch-all branch through FailingSurface's int throw.
    QTest::newRow("anything else") << false << "The calculation stopped on an unknown error.";
}

void TestWindow::unexpectedFailuresShowWarning()
{
    QFETCH(bool, standard);
    QFETCH(QString, message);

    // The failing surface and an empty DepthTable replace the window's own, and the window serves
    // only as the dialog parent.
    FailingSurface surface(standard);
    DepthTable table;
    m_script->ok();
    MenuCommands::run(surface, table, m_window.get());
    QCOMPARE(m_script->seen.size(), 1);
    QCOMPARE(m_script->seen[0].title, QStringLiteral("Dravik"));
    QCOMPARE(m_script->seen[0].icon, QMessageBox::Warning);
    // An exact match: the standard case is the prefix followed by what() of the exception.
    QCOMPARE(m_script->seen[0].text, message);
    QVERIFY(m_window->isVisible());
}

// Runs that end early once the results file is open, without a word or, when
// the table cannot be written, with a warning box that says why: the window
// carries on, the file is released, and the next run writes it normally.
void TestWindow::earlyEndsKeepTheWindow_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QStringList>("answers");

    // Each row names the answers typed: disk full answers both prompts but cannot write the table,
    // the zero and unreadable rows fail on the second answer, and cancelled gives one answer and
    // then cancels.
    QTest::newRow("disk full") << true << QStringList{"5", "10"};
    QTest::newRow("zero depth") << false << QStringList{"5", "0"};
    QTest::newRow("unreadable depth") << false << QStringList{"5", "deep"};
    QTest::newRow("cancelled") << false << QStringList{"5"};
}

void TestWindow::earlyEndsKeepTheWindow()
{
    QFETCH(bool, diskFull);
    QFETCH(QStringList, answers);
    // FileSizeLimits is false where a per-process file size limit is not available.
    if (diskFull && !FileSizeLimits)
        QSKIP("a disk that fills up is made here with a file size limit, which only POSIX has");

    field("txtNzp")->setText("2");
    for (const QString &answer : answers)
        m_script->type(answer);
    // One answer means the second prompt is cancelled.
    if (answers.size() < 2)
        m_script->cancel();
    // Only the disk-full row raises a box that needs OK.
    if (diskFull)
        m_script->ok();
    {
        // The limit lives only in this block, so it is lifted before the file is read back and
        // before runExample writes again.
        std::optional<FileSizeLimit> nearlyFull;
        if (diskFull)
            nearlyFull.emplace(200);
        runMenu("mnuRun");
    }

    // The two prompts, and a box after them only for the table that could not be written.
    QCOMPARE(m_script->seen.size(), diskFull ? 3 : 2);
    if (diskFull) {
        QCOMPARE(m_script->seen[2].title, QStringLiteral("Dravik"));
        QCOMPARE(m_script->seen[2].icon, QMessageBox::Warning);
        QCOMPARE(m_script->seen[2].text,
                 u"The results file %1 could not be written: the file would be too large."_s.arg(
                     QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName))));
    }
    QVERIFY(m_window->isVisible());
    // The early end leaves an empty file, with no partial table.
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    // Only Output.txt remains in the folder: no other file is left beside it.
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    // The run must not keep the file open after ending early.
    QVERIFY(!heldOpen(ResultsFileName));

    // A full run afterwards must write the normal table.
    runExample();
    QCOMPARE(readAll(ResultsFileName), exampleResults());
}

void TestWindow::infoBoxes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("Help") << u"mnuContents"_s << u"Help"_s
                          << u"Dravik Help\n"
                             "Change the Input textboxes\n"
                             "Press Tab to skip textboxes\n"
                             "Input Nzp = 1 and one value for z to get console output\n"
                             "Input Nzp > 1 to get more than 1 qz in the Output.txt file\n"
                             "Click Run to get calculations\n"
                             "Click File + Show File to open the Output.txt\n"
                             "Save Output.txt where you want\n"
                             "The console mode d'ont print Output.txt file\n"
                             "Don't use Virtual Store or run as administrator one time\n"
                             "Use the Windows decimal separator.\n"
                             "Send us your problem: support@dravik.example.org\n"
                             "Dravik developers\n"
                             "support@dravik.example.org"_s;
    QTest::newRow("About") << u"mnuAbout"_s << u"About"_s
                           << u"Program Dravik\n"
                              "Dravik\n"
                              "Version 1 by Boussinesq for rigid square footing\n"
                              "Revision 0 of 09/09/2017\n"
                              "Demo with fixed q and B\n"
                              "Dravik developers\n"
                              "support@dravik.example.org"_s;
}

void TestWindow::infoBoxes()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Each info box needs one OK.
    m_script->ok();
    runMenu(command.toLatin1());
    QCOMPARE(m_script->seen.size(), 1);
    QCOMPARE(m_script->seen[0].title, title);
    QCOMPARE(m_script->seen[0].text, text);
    // Info boxes carry no icon, unlike the warnings.
    QCOMPARE(m_script->seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(m_script->seen[0].buttons, QStringList{"OK"});
    // Opening Help or About must not alter the inputs or create a results file.
    QCOMPARE(field("txtz")->text(), QStringLiteral("1"));
    QVERIFY(!QFile::exists(ResultsFileName));
}

// Show File hands the viewer the file's absolute path, and only when there
// is a regular file to show; otherwise the person is told why nothing opens,
// in the words a run would use.
void TestWindow::showFile_data()
{
    // folder selects the setup before Show File; message is empty when the viewer should open, and
    // otherwise holds the expected warning with %1 and %2 in it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");

    QTest::newRow("after a run") << u"with results"_s << u""_s;
    QTest::newRow("after a run in a folder named in Latin-1") << u"not UTF-8"_s << u""_s;
    QTest::newRow("after a run in a folder deeper than PATH_MAX") << u"deep"_s << u""_s;
    QTest::newRow("before any run") << u"empty"_s
                                    << u"There is no results file yet in %1.\n"
                                       "A run with Nzp other than 1 writes Output.txt there."_s;
    QTest::newRow("folder removed") << u"removed"_s
                                    << u"The folder Dravik was started in no longer exists, "
                                       "so there is no results file to show."_s;
    QTest::newRow("a folder at the name")
        << "folder"
        << u"The results file %2 is a folder; Dravik writes its results only to a regular file."_s;
    QTest::newRow("a pipe at the name")
        << "pipe"
        << u"The results file %2 is a pipe; Dravik writes its results only to a regular file."_s;
}

void TestWindow::showFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);

    // PosixSystem is false where these three setups cannot be made.
    if (!PosixSystem && (folder == "not UTF-8" || folder == "pipe" || folder == "deep"))
        QSKIP("Windows names are UTF-16 text, its paths are short, and it keeps no pipes in "
              "folders");
    if (folder == "removed" && !CurrentFolderCanBeRemoved)
        QSKIP("Windows keeps a program's current folder from being removed");
    const QByteArray latin1Name = "caf\xe9";
    // enterNewFolder is checked with QVERIFY so that a failed setup stops the test.
    if (folder == "not UTF-8")
        QVERIFY(enterNewFolder(latin1Name));
    const QByteArray deepName(200, 'd');
    // 25 nested folders of 200 characters each make a path longer than 5000 bytes, which is
    // checked at the end.
    for (int i = 0; folder == "deep" && i < 25; ++i)
        QVERIFY(enterNewFolder(deepName));
    // A run first, so the file exists to be shown.
    if (folder == "with results" || folder == "not UTF-8" || folder == "deep")
        runExample();
    // Removes the test's whole folder, results and all.
    if (folder == "removed")
        QVERIFY(QDir(m_dir->path()).removeRecursively());
    if (folder == "folder")
        QVERIFY(QDir().mkdir(ResultsFileName));
    if (folder == "pipe")
        QVERIFY(makeFifo(ResultsFileName));
    // runExample has already added four boxes; only boxes after this point count.
    const int boxesBefore = int(m_script->seen.size());

    ViewerStandIn viewer;
    QDesktopServices::setUrlHandler("file", &viewer, "open");
    // OK is queued only when a warning box is expected.
    if (!message.isEmpty())
        m_script->ok();
    runMenu("mnuShowFile");
    QDesktopServices::unsetUrlHandler("file");

    const auto boxes = m_script->seen.mid(boxesBefore);
    if (folder == "not UTF-8") {
        // The folder's own bytes, which no decoded text could give back.
        QCOMPARE(viewer.opened.size(), 1);
        // Compares encoded bytes, so the folder's raw byte must survive as a percent escape.
        QCOMPARE(viewer.opened[0].toEncoded(),
                 QUrl::fromLocalFile(m_dir->path()).toEncoded() + "/caf%E9/Output.txt");
        QVERIFY(boxes.isEmpty());
        // The nested folders are removed once the check is done.
        QVERIFY(removeDeepFolders(latin1Name, 1));
    } else if (folder == "deep") {
        // The whole path, longer than any the system opens at once.
        QCOMPARE(viewer.opened.size(), 1);
        const QByteArray url = viewer.opened[0].toEncoded();
        QVERIFY(url.startsWith(QUrl::fromLocalFile(m_dir->path()).toEncoded() + '/' + deepName));
        QVERIFY(url.endsWith("/" + deepName + "/Output.txt"));
        QVERIFY(url.size() > 25 * 200);
        QVERIFY(boxes.isEmpty());
        QVERIFY(removeDeepFolders(deepName, 25));
    } else if (message.isEmpty()) {
        // Exactly one URL, the absolute local path of Output.txt in the test folder.
        QCOMPARE(viewer.opened,
                 QList<QUrl>{QUrl::fromLocalFile(QDir(m_dir->path()).filePath(ResultsFileName))});
        QVERIFY(boxes.isEmpty());
    } else {
        // No viewer is started when a warning is shown instead.
        QVERIFY(viewer.opened.isEmpty());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Dravik"));
        QCOMPARE(boxes[0].icon, QMessageBox::Warning);
        const QString file = QDir(m_dir->path()).filePath(ResultsFileName);
        // %1 stands for the folder, %2 for the file in it.
        QCOMPARE(boxes[0].text, QString(message)
                                    .replace(u"%2"_s, QDir::toNativeSeparators(file))
                                    .replace(u"%1"_s, QDir::toNativeSeparators(m_dir->path())));
    }
    QVERIFY(m_window->isVisible());
}

void TestWindow::showFileWithoutViewer()
{
    // Elsewhere the desktop could start a real viewer.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("only the offscreen platform has no viewer at all");
    // The offscreen platform can start no viewer at all: the user is told.
    runExample();
    m_script->ok();
    runMenu("mnuShowFile");
    // Three prompts and the completion box from runExample, then this warning.
    QCOMPARE(m_script->seen.size(), 5); // three prompts, the completion box, and this
    QCOMPARE(m_script->seen.last().icon, QMessageBox::Warning);
    QVERIFY(m_script->seen.last().text.startsWith("No viewer could be started"));
}

void TestWindow::exitCloses()
{
    runMenu("mnuExit");
    // Exit hides the window and asks nothing.
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_script->seen.isEmpty());
}

// Creates the application and runs the slots; the moc include is needed because the Q_OBJECT
// classes are declared in this .cpp file.
QTEST_MAIN(TestWindow)
#include "tst_frmio.moc"
