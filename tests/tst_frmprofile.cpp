// The Stress Profile window: opened from File, following the runs, its table,
// Copy, Save As, the keyboard and screen readers; and, on a real screen, what
// the plot shows, read back from the display server.
#include "AxisNumbers.h"
#include "BulbPicture.h"
#include "BulbView.h"
#include "DialogScript.h"
#include "Oracles.h"
#include "PdfText.h"
#include "PlotOnScreen.h"
#include "ProfilePlot.h"
#include "ProfileView.h"
#include "ResultsFile.h"
#include "RunLabelChecks.h"
#include "ScreenColours.h"
#include "ScreenImage.h"
#include "TestFiles.h"
#include "TestRegion.h"
#include "WindowFixture.h"
#include "WindowPlacement.h"
#include "frmIO.h"
#include "frmProfile.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

// A page's text is read back with Debian's pdftotext, which scripts/install-deps
// installs on every Debian machine; Windows has none, so there the test skips.
#ifdef Q_OS_WIN
#define REQUIRE_PDFTOTEXT(pdftotext)                                                               \
    if ((pdftotext).isEmpty())                                                                     \
    QSKIP("no pdftotext for Windows here, so the page's text is read back on Linux only")
#else
#define REQUIRE_PDFTOTEXT(pdftotext)                                                               \
    QVERIFY2(!(pdftotext).isEmpty(), "pdftotext (Debian's poppler-utils) is not installed")
#endif

namespace {

using ScreenColours::distance;

// qz by the README's formula with q = 100 and B = 10.
double readmeQz(double z)
{
    return 100 * Oracles::fittedK(10 / z);
}

// How much of `text` drawn over `base` a pixel shows: 1 for the text's own
// colour, 0 for the background's.
double textShare(QRgb pixel, QColor text, QColor base)
{
    return 1 - double(distance(pixel, text.rgb())) / std::max(1, distance(base.rgb(), text.rgb()));
}

// Whether a pixel near `at` (in the image's own pixels) is close to `colour`.
bool colourNear(const QImage &image, QPointF at, QColor colour, int reachX, int reachY)
{
    for (int dy = -reachY; dy <= reachY; ++dy) {
        for (int dx = -reachX; dx <= reachX; ++dx) {
            const QPoint p(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
            if (image.rect().contains(p) && distance(image.pixel(p), colour.rgb()) < 40)
                return true;
        }
    }
    return false;
}

// A label as the plot sets it: centred in its box, every glyph started on a
// whole device pixel of `painter`'s image.
void drawLabelAlone(QPainter &painter, const QRectF &box, const QString &text)
{
    QTextLayout layout(text, painter.font(), painter.device());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF corner(box.left() + (box.width() - line.horizontalAdvance()) / 2,
                         box.top() + (box.height() - line.height()) / 2);
    const double ratio = painter.device()->devicePixelRatioF();
    for (QGlyphRun run : line.glyphRuns()) {
        QList<QPointF> at = run.positions();
        for (QPointF &p : at)
            p = QPointF(std::round((corner.x() + p.x()) * ratio),
                        std::round((corner.y() + p.y()) * ratio)) /
                ratio;
        run.setPositions(at);
        painter.drawGlyphRun(QPointF(), run);
    }
}

// Where a line of text has ink, from its start on the baseline, and how far
// it advances, in the text's own direction: the font's outlines at the size
// the device draws them (`ratio` device pixels a unit), in units.
std::pair<QRectF, double> inkOf(const QString &text, QFont font, double ratio)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * ratio);
    else
        font.setPixelSize(int(std::lround(font.pixelSize() * ratio)));
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            const QRectF glyph = raw.boundingRect(run.glyphIndexes()[i]);
            if (!glyph.isEmpty())
                ink |= glyph.translated(run.positions()[i]);
        }
    }
    ink.translate(0, -line.ascent());
    return {QRectF(ink.topLeft() / ratio, ink.size() / ratio), line.horizontalAdvance() / ratio};
}

// Where a point the mapping puts in a plot drawn left to right lands in the
// view as it is drawn: mirrored right to left.
QPointF inView(const QWidget *view, QPointF at)
{
    return view->isRightToLeft() ? QPointF(view->width() - at.x(), at.y()) : at;
}

// The colour most pixels of `area` have: the background between the grid
// lines, whatever lines cross it.
QRgb commonColour(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area.normalized() & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return 0;
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

} // namespace

class TestProfile : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void notBuiltUntilOpened();
    void opensOnceBesideTheWindow();
    void followsRuns_data();
    void followsRuns();
    void tableInViewAfterRuns();
    void copiesRows();
    void savesThroughTheDialog_data();
    void savesThroughTheDialog();
    void saveRefused_data();
    void saveRefused();
    void saveAsRemembersTheFolder();
    void refusedSaveAsksAgain_data();
    void refusedSaveAsksAgain();
    void pngHoldsThePlotAndTheTable();
    void pngPlotAsTallAsTheImage_data();
    void pngPlotAsTallAsTheImage();
    void pdfTableOnPages();
    void keyboardAndReaders();
    void pages();
    void bulbPdfWordsApart();
    void pagesNameWhatTheyShow_data();
    void pagesNameWhatTheyShow();
    void placement_data();
    void placement();
    void placedOnItsScreen_data();
    void placedOnItsScreen();
    void clearOfTheResultsOnScreen_data();
    void clearOfTheResultsOnScreen();
    void reopensWhereLeft();
    void cellsWhole_data();
    void cellsWhole();
    void longDepthInItsTooltip();
    void selectionAndPoints();
    void bulbPointsSelectRows();
    void followsTheRegion_data();
    void followsTheRegion();
    void axisNumbersInTheRegion_data();
    void axisNumbersInTheRegion();

    // On a real screen.
    void curvesAtTheirPixels();
    void pointsLabelsAndShading();
    void negativeDepthNotDrawn();
    void earlyEndKeepsTheLastRun();
    void followsTheTheme();
    void pdfNumbersAndLabels_data();
    void pdfNumbersAndLabels();
    void crowdedLabelsOnScreen_data();
    void crowdedLabelsOnScreen();
    void runLabelsClear_data();
    void runLabelsClear();
    void curvesBesideLabelsOnScreen_data();
    void curvesBesideLabelsOnScreen();
    void cellsOnScreen();

private:
    QAction *action(const char *name) { return m_window->findChild<QAction *>(name); }
    frmProfile *openProfile();
    void run(const QStringList &depths);
    // Answers the next Save As: notes the folder it opened in, the name it
    // showed and the type chosen, goes to `folder` where one is given, then
    // chooses the type `type` down the list, types `typed` and saves, or,
    // with `typed` empty, cancels.
    struct SaveAsOpened
    {
        QString folder; // canonical
        QString name;
        QString type; // the name filter chosen
    };
    void answerSaveAs(QList<SaveAsOpened> &opened, const QString &typed, const QString &folder = {},
                      int type = 0);
    QTableWidget *table() { return openProfile()->findChild<QTableWidget *>("tableRun"); }
    QStringList cells(int row);
    // A field of the main window with the label that names it, on the screen.
    QRect fieldOnScreen(const char *name);
    // The plot as the screen shows it, and its pixels per logical pixel.
    QImage shownPlot();
    // Page `page` saved as a PDF in the test's folder, and its words as
    // pdftotext reads them; nothing, saying why, where either fails.
    std::optional<std::vector<PdfText::Word>> pdfWordsOfPage(int page, QString *why);
    QPointF onScreen(const QPointF &logical) const;

    qreal m_ratio = 1;
    QFont m_font;
    QLocale m_locale;
};

// Tests that change the font or the default locale have them back after.
void TestProfile::initTestCase()
{
    initLeg();
    m_font = QApplication::font();
    m_locale = QLocale();
}

void TestProfile::init()
{
    openWindow();
}

void TestProfile::cleanup()
{
    closeWindow();
    QApplication::setFont(m_font);
    QLocale::setDefault(m_locale);
}

frmProfile *TestProfile::openProfile()
{
    if (auto *open = m_window->findChild<frmProfile *>(); open && open->isVisible())
        return open;
    action("mnuShowProfile")->trigger();
    auto *profile = m_window->findChild<frmProfile *>();
    if (profile && QTest::qWaitForWindowExposed(profile))
        m_ratio = profile->devicePixelRatioF();
    return profile;
}

// A run of these depths as a person types them: one depth into the window,
// several through the prompts, each in the system region's writing.
void TestProfile::run(const QStringList &depths)
{
    auto *nzp = m_window->findChild<QLineEdit *>("txtNzp");
    if (depths.size() == 1) {
        nzp->setText("1");
        m_window->findChild<QLineEdit *>("txtz")->setText(TestRegion::inSystemRegion(depths[0]));
    } else {
        nzp->setText(QString::number(depths.size()));
        for (const QString &depth : depths)
            m_script->type(TestRegion::inSystemRegion(depth));
        m_script->ok();
    }
    action("mnuRun")->trigger();
}

void TestProfile::answerSaveAs(QList<SaveAsOpened> &opened, const QString &typed,
                               const QString &folder, int type)
{
    m_script->answerWith([&opened, typed, folder, type](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        auto *types = dialog->findChild<QWidget *>(u"fileTypeCombo"_s);
        if (!files || !name || !types) {
            dialog->reject();
            return;
        }
        opened.append({QFileInfo(files->directory().absolutePath()).canonicalFilePath(),
                       name->text(), files->selectedNameFilter()});
        if (!folder.isEmpty())
            files->setDirectory(folder);
        if (typed.isEmpty()) {
            files->reject();
            return;
        }
        // The type chosen as a person does, in the list of types.
        for (int i = 0; i < type; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        name->setText(typed);
        // As the Save button does, once this answer is done with.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    });
}

QStringList TestProfile::cells(int row)
{
    QStringList texts;
    for (int c = 0; c < table()->columnCount(); ++c)
        texts << table()->item(row, c)->text();
    return texts;
}

QRect TestProfile::fieldOnScreen(const char *name)
{
    const auto onScreen = [](const QWidget *w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    auto *field = m_window->findChild<QLineEdit *>(name);
    QRect shown = onScreen(field);
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        if (label->buddy() == field)
            shown |= onScreen(label);
    return shown;
}

QImage TestProfile::shownPlot()
{
    auto *view = openProfile()->findChild<ProfileView *>();
    const QImage shown = ScreenImage::of(view);
    // Inside the frame the plot draws when it has the keyboard focus, which
    // the run's boxes take and give back.
    const int frame = int(std::ceil(4 * m_ratio));
    return shown.copy(shown.rect().adjusted(frame, frame, -frame, -frame));
}

QPointF TestProfile::onScreen(const QPointF &logical) const
{
    const int frame = int(std::ceil(4 * m_ratio));
    return logical * m_ratio - QPointF(frame, frame);
}

// Start-up builds nothing of the profile: no window, no plot, until asked.
void TestProfile::notBuiltUntilOpened()
{
    QVERIFY(!m_window->findChild<frmProfile *>());
    QVERIFY(!m_window->findChild<ProfileView *>());
    run({"10"});
    QVERIFY(!m_window->findChild<frmProfile *>());
    QVERIFY(openProfile());
}

void TestProfile::opensOnceBesideTheWindow()
{
    const QList<QAction *> file = m_window->menuBar()->actions().at(0)->menu()->actions();
    QStringList names;
    for (const QAction *item : file)
        names << item->objectName() + '=' + item->text();
    QCOMPARE(names, (QStringList{"mnuShowFile=&Show File", "mnuShowProfile=Show &Profile",
                                 "mnuExit=&Exit"}));

    frmProfile *profile = openProfile();
    QVERIFY(profile);
    QCOMPARE(profile->windowTitle(), u"Stress Profile"_s);
    QVERIFY(profile->isWindow());
    QVERIFY(!profile->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Asked again: the same window, not a second one.
    action("mnuShowProfile")->trigger();
    QCOMPARE(m_window->findChildren<frmProfile *>().size(), 1);
    // The main window stays usable while it is open.
    run({"10"});
    QCOMPARE(m_window->findChild<QLineEdit *>("txtK")->text(), TestRegion::inSystemRegion(".36"));

    // Esc as a person presses it, in the profile window once it is the active one.
    profile->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(profile));
    QPointer<frmProfile> gone = profile;
    QTest::keyClick(profile, Qt::Key_Escape);
    QTRY_VERIFY(!gone);
    QVERIFY(m_window->isVisible());
}

void TestProfile::followsRuns_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("before any run") << QStringList{} << QList<QStringList>{};
    QTest::newRow("one depth") << QStringList{"10"}
                               << QList<QStringList>{{"10", "1.00", "0.36", "35.80", ""}};
    QTest::newRow("three depths") << QStringList{"5", "10", "20"}
                                  << QList<QStringList>{{"5", "2.00", "0.69", "69.01", ""},
                                                        {"10", "1.00", "0.36", "35.80", ""},
                                                        {"20", "0.50", "0.08", "7.65", ""}};
    // K = 1.002 - 1.33 exp(2/1.379) = -4.67 above the base; 10/150 = 0.07 below 10·B.
    // Every number not to use says so: at or above the base, below 2·B
    // (20 m; 20 itself is still a result), and below 10·B, off the plot too.
    QTest::newRow("not for use")
        << QStringList{"-5", "150", "30", "20"}
        << QList<QStringList>{
               {"-5", "-2.00", "-4.67", "-466.98", "z ≤ 0: not for use, not drawn"},
               {"150", "0.07", "-0.27", "-26.52", "below 2·B: not for use, off the plot"},
               {"30", "0.33", "-0.04", "-4.24", "below 2·B: not for use"},
               {"20", "0.50", "0.08", "7.65", ""}};
}

// Opened first, then run: the open window follows each finished run.
void TestProfile::followsRuns()
{
    QFETCH(QStringList, depths);
    QFETCH(QList<QStringList>, rows);
    openProfile();
    if (!depths.isEmpty())
        run(depths);
    QCOMPARE(table()->rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QStringList expected;
        for (const QString &cell : rows[r])
            expected << (!cell.isEmpty() && cell.front().isLetter()
                             ? cell
                             : TestRegion::inSystemRegion(cell));
        QCOMPARE(cells(r), expected);
    }
    // Opened again after the run, it shows the same.
    openProfile()->close();
    QTRY_VERIFY(!m_window->findChild<frmProfile *>());
    QCOMPARE(table()->rowCount(), rows.size());
}

// Opened before a run, the window makes room for the table the run fills:
// every column, the notes too, in view, however many rows scroll.
void TestProfile::tableInViewAfterRuns()
{
    // Where the program opens its window, so that the profile first opens
    // in the room beside it, as narrow as an empty table lets it be.
    const QRect area = m_window->screen()->availableGeometry();
    m_window->move(area.center() - m_window->rect().center());
    openProfile();
    for (const QStringList &depths :
         {QStringList{"5", "10", "20"},
          QStringList{"1", "2", "3", "4", "5", "6", "8", "10", "12", "15", "20", "25", "30"}}) {
        run(depths);
        QCOMPARE(table()->rowCount(), depths.size());
        QTRY_VERIFY2(table()->horizontalHeader()->length() <= table()->viewport()->width(),
                     qPrintable(u"after %1 depths the columns take %2 px of a table %3 px wide"_s
                                    .arg(depths.size())
                                    .arg(table()->horizontalHeader()->length())
                                    .arg(table()->viewport()->width())));
    }
}

void TestProfile::copiesRows()
{
    run({"5", "10", "20"});
    QTableWidget *rows = table();
    QApplication::clipboard()->clear();
    // The window's shortcuts reach only the active window.
    openProfile()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(openProfile()));

    // Rows 1 and 3 selected, Ctrl+C in the table.
    rows->setFocus();
    // Not selectRow(): right to left, Qt's picks its column at the viewport's far edge,
    // past the last one.
    rows->selectionModel()->select(rows->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rows->selectionModel()->select(rows->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
    // The last column holds notes on the plot, and is named so.
    QCOMPARE(rows->horizontalHeaderItem(4)->text(), u"Note"_s);
    const QString header = u"z(m)\tB/z\tK\tqz(kN/m²)\tNote\n"_s;
    QCOMPARE(QApplication::clipboard()->text(),
             header + TestRegion::inSystemRegion("5\t2.00\t0.69\t69.01\t\n") +
                 TestRegion::inSystemRegion("20\t0.50\t0.08\t7.65\t\n"));

    // The Copy command with nothing selected: every row.
    rows->clearSelection();
    openProfile()->findChild<QAction *>("mnuCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 4);
    QVERIFY(QApplication::clipboard()->text().contains(TestRegion::inSystemRegion("35.80")));

    // A number not to use carries its note to the spreadsheet.
    run({"5", "30"});
    rows->clearSelection();
    openProfile()->findChild<QAction *>("mnuCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             header + TestRegion::inSystemRegion("5\t2.00\t0.69\t69.01\t\n") +
                 TestRegion::inSystemRegion("30\t0.33\t-0.04\t-4.24\t") +
                 u"below 2·B: not for use\n"_s);
}

void TestProfile::savesThroughTheDialog_data()
{
    QTest::addColumn<int>("type"); // the type chosen in the dialog, PNG first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing"); // a file there before, holding "old"
    QTest::addColumn<QString>("answer");   // to the dialog's question about replacing it
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("PNG") << 0 << u"report.png"_s << u""_s << u""_s << u"report.png"_s << false;
    QTest::newRow("PNG, no suffix")
        << 0 << u"report"_s << u""_s << u""_s << u"report.png"_s << false;
    QTest::newRow("PDF") << 1 << u"report.pdf"_s << u""_s << u""_s << u"report.pdf"_s << true;
    QTest::newRow("PDF, no suffix")
        << 1 << u"report"_s << u""_s << u""_s << u"report.pdf"_s << true;
    // A suffix of the other type is what the file becomes, never a second suffix.
    QTest::newRow("PNG chosen, .pdf typed")
        << 0 << u"report.pdf"_s << u""_s << u""_s << u"report.pdf"_s << true;
    QTest::newRow("PNG chosen, .PDF typed")
        << 0 << u"REPORT.PDF"_s << u""_s << u""_s << u"REPORT.PDF"_s << true;
    QTest::newRow("PDF chosen, .Png typed")
        << 1 << u"report.Png"_s << u""_s << u""_s << u"report.Png"_s << false;
    QTest::newRow("another suffix")
        << 0 << u"report.v2"_s << u""_s << u""_s << u"report.v2.png"_s << false;
    QTest::newRow("trailing dot") << 0 << u"report."_s << u""_s << u""_s << u"report.png"_s
                                  << false;
    // The name the dialog completes is the one it asks about.
    QTest::newRow("replace refused")
        << 0 << u"report"_s << u"report.png"_s << u"No"_s << u""_s << false;
    QTest::newRow("replace agreed")
        << 0 << u"report"_s << u"report.png"_s << u"Yes"_s << u"report.png"_s << false;
    QTest::newRow("replace agreed, PDF")
        << 1 << u"report"_s << u"report.pdf"_s << u"Yes"_s << u"report.pdf"_s << true;
    QTest::newRow("replace refused, another suffix")
        << 1 << u"report.v2"_s << u"report.v2.pdf"_s << u"No"_s << u""_s << true;
}

void TestProfile::savesThroughTheDialog()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(bool, pdf);
    run({"5", "10", "20"});
    frmProfile *profile = openProfile();
    const QDir folder(m_dir->path());
    if (!existing.isEmpty())
        QVERIFY(writeAll(folder.filePath(existing), "old"));
    QStringList filters;
    QString chosenFilter;
    QString suffixOfType;
    m_script->answerWith([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        auto *types = dialog->findChild<QWidget *>(u"fileTypeCombo"_s);
        if (!files || !name || !types) {
            dialog->reject();
            return;
        }
        filters = files->nameFilters();
        files->setDirectory(folder.path());
        // The type chosen as a person does, in the list of types.
        for (int i = 0; i < type; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        chosenFilter = files->selectedNameFilter();
        suffixOfType = files->defaultSuffix();
        name->setText(typed);
        // As the Save button does, once this answer is done with.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    });
    if (!answer.isEmpty()) {
        m_script->answerWith([answer](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (!box) {
                dialog->reject();
                QFAIL("no question before replacing the file");
            }
            box->button(answer == u"Yes" ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        // Refused, the dialog stays open: the person cancels it.
        if (answer == u"No")
            m_script->cancel();
    }
    profile->findChild<QAction *>("mnuSaveAs")->trigger();
    QCOMPARE(filters, (QStringList{"PNG image (*.png)", "PDF document (*.pdf)"}));
    QCOMPARE(chosenFilter, filters.at(type));

    // Three depths and the box that ended the run, then the dialog and its question.
    QCOMPARE(m_script->seen.size(), 4 + 1 + (answer.isEmpty() ? 0 : answer == u"No" ? 2 : 1));
    if (!answer.isEmpty()) {
        const DialogScript::Seen &question = m_script->seen[5];
        QVERIFY2(question.text.contains(existing + u" already exists"_s),
                 qPrintable(question.text));
        QVERIFY2(question.buttons.contains(u"Yes"_s) && question.buttons.contains(u"No"_s),
                 qPrintable(question.buttons.join(u", ")));
    }
    // Nothing else was left beside it.
    QStringList expected{ResultsFileName, existing.isEmpty() ? written : existing};
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
    // The dialog completes names with the chosen type's suffix.
    QCOMPARE(suffixOfType, type == 1 ? u"pdf"_s : u"png"_s);
    if (written.isEmpty()) {
        QCOMPARE(readAll(folder.filePath(existing)), QByteArray("old"));
        return;
    }

    const QString path = folder.filePath(written);
    const QByteArray bytes = readAll(path);
    if (!pdf) {
        QImage image;
        QVERIFY2(image.loadFromData(bytes, "PNG"), bytes.left(20).constData());
        // The plot at twice the view's size, the table beside it.
        auto *view = profile->findChild<ProfileView *>();
        QVERIFY(image.width() > view->width() * 2);
        QVERIFY(image.height() >= view->height() * 2);
        // z = 10 m on Dravik's curve, in the PNG's pixels: the point drawn there.
        const QPointF at = inView(view, view->mapping().pixel(readmeQz(10), 10)) * 2;
        QVERIFY(colourNear(image, at, ScreenColours::method(view->palette()), 2, 2));
        return;
    }
    QVERIFY(bytes.startsWith("%PDF-"));
    // One A4 page, landscape: 842 × 595 points.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                 bytes.count("/Type /Page "),
             1);
    const QRegularExpression box(u"/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"_s);
    const QRegularExpressionMatch size = box.match(QString::fromLatin1(bytes));
    QVERIFY(size.hasMatch());
    QCOMPARE(std::lround(size.captured(1).toDouble()), 842L);
    QCOMPARE(std::lround(size.captured(2).toDouble()), 595L);

    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    REQUIRE_PDFTOTEXT(pdftotext);
    // Drawn as lines and text, not as a picture of them.
    QVERIFY2(!bytes.contains("/Subtype /Image"), "the page holds a picture");
    QProcess reader;
    reader.start(pdftotext, {u"-layout"_s, path, u"-"_s});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString &expected :
         {u"Stress below the centre of the footing: q = %1 kPa, B = %2 m"_s.arg(
              TestRegion::inSystemRegion("100"), TestRegion::inSystemRegion("10")),
          u"qz(kN/m²)"_s, TestRegion::inSystemRegion("35.80"), TestRegion::inSystemRegion("69.01"),
          u"Exact elastic solution"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" not in:\n"_s + text));
}

void TestProfile::saveRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("no such folder") << u"missing folder"_s << u"does not exist"_s;
    QTest::newRow("a folder at the name") << u"folder"_s << u"is a folder"_s;
    QTest::newRow("a link at the name") << u"link"_s << u"is a link"_s;
}

// Refused with a box naming the cause, and nothing written or left behind;
// an existing file is replaced whole.
void TestProfile::saveRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    frmProfile *profile = openProfile();
    const QDir folder(m_dir->path());
    QString path = folder.filePath(u"profile.png"_s);
    const QString aside = folder.filePath(u"aside.png"_s);
    QVERIFY(writeAll(aside, "kept"));
    if (kind == u"missing folder")
        path = folder.filePath(u"nowhere/profile.png"_s);
    else if (kind == u"folder")
        QVERIFY(folder.mkdir(u"profile.png"_s));
    else
        MAKE_SYMBOLIC_LINK(aside, path);
    const QStringList before =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    m_script->ok();
    QVERIFY(!profile->saveTo(path, ExportFormat::Png));
    QCOMPARE(m_script->seen.size(), 1);
    QCOMPARE(m_script->seen[0].icon, QMessageBox::Warning);
    QVERIFY2(m_script->seen[0].text.contains(said), qPrintable(m_script->seen[0].text));
    // The whole path, with the system's separators.
    QVERIFY2(m_script->seen[0].text.contains(QDir::toNativeSeparators(path)),
             qPrintable(m_script->seen[0].text));
    QCOMPARE(readAll(aside), QByteArray("kept"));
    QCOMPARE(
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        before);

    // A plain file there is replaced whole.
    QVERIFY(profile->saveTo(aside, ExportFormat::Pdf));
    QVERIFY(readAll(aside).startsWith("%PDF-"));
    QVERIFY(readAll(aside).trimmed().endsWith("%%EOF"));
}

// Save As opens in the folder the last file went to, with the page's own
// name, for as long as the program runs, the window closed and opened again
// too. Qt's dialog opens where it was last shown: so the file goes into its
// folder by a name typed with it, and the last dialog is left elsewhere.
void TestProfile::saveAsRemembersTheFolder()
{
    run({"5", "10", "20"});
    frmProfile *profile = openProfile();
    const QDir folder(m_dir->path());
    QVERIFY(folder.mkdir(u"chosen"_s));
    const QString runFolder = QFileInfo(folder.path()).canonicalFilePath();
    const QString chosen = QFileInfo(folder.filePath(u"chosen"_s)).canonicalFilePath();
    QList<SaveAsOpened> opened;
    answerSaveAs(opened, u"chosen/first.png"_s, runFolder);
    answerSaveAs(opened, {});
    // A folder looked into and left without saving is not where the next opens.
    answerSaveAs(opened, {}, runFolder);
    auto *saveAs = profile->findChild<QAction *>(u"mnuSaveAs"_s);
    saveAs->trigger();
    QVERIFY(QFileInfo(QDir(chosen).filePath(u"first.png"_s)).isFile());
    saveAs->trigger();
    profile->showPage(1);
    saveAs->trigger();
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened[0].name, u"profile.png"_s);
    QCOMPARE(opened[1].folder, chosen);
    QCOMPARE(opened[1].name, u"profile.png"_s);
    QCOMPARE(opened[2].folder, chosen);
    QCOMPARE(opened[2].name, u"bulb.png"_s);

    profile->close();
    QTRY_VERIFY(!m_window->findChild<frmProfile *>());
    profile = openProfile();
    QVERIFY(profile);
    answerSaveAs(opened, {});
    profile->findChild<QAction *>(u"mnuSaveAs"_s)->trigger();
    QCOMPARE(opened.size(), 4);
    QCOMPARE(opened[3].folder, chosen);
    QCOMPARE(opened[3].name, u"profile.png"_s);
}

void TestProfile::refusedSaveAsksAgain_data()
{
    QTest::addColumn<QString>("typed"); // refused, even to an administrator
    QTest::addColumn<int>("type");      // chosen in the list of types, PNG first
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("corrected"); // typed in the second dialog; empty: Cancel
    QTest::addColumn<QString>("written");
    QTest::newRow("under a file, corrected")
        << u"afile/profile.png"_s << 0 << u"afile/profile.png"_s << u"fixed.png"_s
        << u"fixed.png"_s;
    QTest::newRow("under a file, cancelled")
        << u"afile/profile.png"_s << 0 << u"afile/profile.png"_s << u""_s << u""_s;
    // The type chosen stays chosen, and names what the corrected name becomes.
    QTest::newRow("no such folder, PDF")
        << u"nowhere/profile"_s << 1 << u"nowhere/profile.pdf"_s << u"fixed"_s << u"fixed.pdf"_s;
}

// A file that cannot be written is said in a box, then the dialog opens again
// with what was typed, where it was typed and of the type chosen, to be
// corrected or cancelled.
void TestProfile::refusedSaveAsksAgain()
{
    QFETCH(QString, typed);
    QFETCH(int, type);
    QFETCH(QString, refused);
    QFETCH(QString, corrected);
    QFETCH(QString, written);
    run({"5", "10", "20"});
    frmProfile *profile = openProfile();
    const QDir folder(m_dir->path());
    QVERIFY(writeAll(folder.filePath(u"afile"_s), "a file, not a folder"));
    const QString runFolder = QFileInfo(folder.path()).canonicalFilePath();
    const qsizetype before = m_script->seen.size();
    QList<SaveAsOpened> opened;
    answerSaveAs(opened, typed, runFolder, type);
    m_script->ok();
    answerSaveAs(opened, corrected);
    profile->findChild<QAction *>(u"mnuSaveAs"_s)->trigger();

    QCOMPARE(opened.size(), 2);
    const QList<DialogScript::Seen> seen = m_script->seen.mid(before);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[1].icon, QMessageBox::Warning);
    QVERIFY2(seen[1].text.contains(QDir::toNativeSeparators(folder.filePath(refused))),
             qPrintable(seen[1].text));
    QCOMPARE(seen[2].title, u"Save Profile As"_s);
    QCOMPARE(opened[1].folder, runFolder);
    QCOMPARE(opened[1].name, refused);
    QCOMPARE(opened[1].type, ExportFormats::nameFilters().at(type));
    QStringList expected{ResultsFileName, u"afile"_s};
    if (!written.isEmpty())
        expected << written;
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        expected);
    if (!written.isEmpty())
        QVERIFY(readAll(folder.filePath(written)).startsWith(type == 1 ? "%PDF-" : "\x89PNG"));
}

namespace {

// Fifty depths, as many as a run takes, with the widest cells Dravik makes:
// a depth typed to a millionth, B/z of ten million and qz of -187483.56 at
// z = -1 m (K = 1.002 - 1.33 exp(10/1.379)).
QStringList fiftyDepths()
{
    QStringList depths{u"0.000001"_s, u"-1"_s, u"150"_s};
    for (int z = 3; depths.size() < 50; ++z)
        depths << QString::number(z);
    return depths;
}

// qz of the README's formula as the table writes it.
// qz as the table writes it for a depth as the table shows it, in the
// system region's digits and signs.
QString tableQz(const QString &depth)
{
    bool read = false;
    // Qt 6.4 reads no number with the Arabic letter mark it writes before a minus.
    const double z = QLocale::system().toDouble(QString(depth).remove(QChar(0x061C)), &read);
    return read ? TestRegion::inSystemRegion(QString::number(readmeQz(z), 'f', 2)) : QString();
}

struct Word
{
    QRectF box;
    QString text;
};

// The words on each page as pdftotext finds them, with their boxes in points.
QList<QList<Word>> pdfWords(const QString &pdftotext, const QString &path)
{
    QProcess reader;
    reader.start(pdftotext, {u"-bbox"_s, path, u"-"_s});
    if (!reader.waitForFinished(30000))
        return {};
    const QString xhtml = QString::fromUtf8(reader.readAllStandardOutput());
    const QRegularExpression word(u"<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                  u"xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"_s);
    QList<QList<Word>> pages;
    for (const QString &page : xhtml.split(u"<page "_s).mid(1)) {
        QList<Word> words;
        for (const QRegularExpressionMatch &m : word.globalMatch(page)) {
            QString text = m.captured(5);
            text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&amp;"_s, u"&"_s);
            words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          text});
        }
        pages.append(words);
    }
    return pages;
}

// Words at or right of `left`, as lines from the top, each from the left.
QList<QList<Word>> linesFrom(const QList<Word> &words, double left)
{
    QList<QList<Word>> lines;
    QList<Word> sorted;
    for (const Word &word : words) {
        if (word.box.left() >= left - 0.5)
            sorted.append(word);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Word &a, const Word &b) { return a.box.top() < b.box.top(); });
    for (const Word &word : sorted) {
        if (lines.isEmpty() || word.box.top() > lines.last().first().box.center().y())
            lines.append(QList<Word>());
        lines.last().append(word);
    }
    for (QList<Word> &line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        // A minus drawn right to left beside its digits (Arabic) is read as a
        // word of its own: joined to the number it touches.
        for (qsizetype w = 0; w < line.size(); ++w) {
            if (line[w].text != u"-"_s)
                continue;
            const qsizetype number =
                w > 0 && std::abs(line[w - 1].box.right() - line[w].box.left()) < 1 ? w - 1
                : w + 1 < line.size() && std::abs(line[w].box.right() - line[w + 1].box.left()) < 1
                    ? w + 1
                    : -1;
            if (number < 0)
                continue;
            line[number].text = QLocale::system().negativeSign() + line[number].text;
            line[number].box |= line[w].box;
            line.removeAt(w);
            --w;
        }
    }
    return lines;
}

QStringList textsOf(const QList<Word> &line)
{
    QStringList texts;
    for (const Word &word : line)
        texts << word.text;
    return texts;
}

} // namespace

// The PNG is the plot as drawn for a file and the run's whole table, not the
// window: no menu bar, focus frame or selection, every row, not only those
// scrolled into view; twice the size, and its dots per metre say so.
void TestProfile::pngHoldsThePlotAndTheTable()
{
    const QStringList depths = fiftyDepths();
    run(depths);
    frmProfile *profile = openProfile();
    QTableWidget *rows = table();
    auto *view = profile->findChild<ProfileView *>();
    QCOMPARE(rows->rowCount(), 50);
    // The window shows only some of the rows.
    QVERIFY2(rows->rowAt(rows->viewport()->height() - 1) >= 0 &&
                 rows->rowAt(rows->viewport()->height() - 1) < 49,
             qPrintable(QString::number(rows->rowAt(rows->viewport()->height() - 1))));
    const QDir folder(m_dir->path());

    // Rows selected and the plot with the keyboard, then neither. The
    // keyboard goes to a window once the display server has made it active.
    profile->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(profile));
    rows->selectionModel()->select(rows->model()->index(1, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rows->selectionModel()->select(rows->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus();
    QVERIFY(view->hasFocus());
    QVERIFY(profile->saveTo(folder.filePath(u"selected.png"_s), ExportFormat::Png));
    rows->clearSelection();
    rows->setFocus();
    QVERIFY(rows->hasFocus());
    QVERIFY(profile->saveTo(folder.filePath(u"plain.png"_s), ExportFormat::Png));
    QImage image;
    QVERIFY(image.load(folder.filePath(u"plain.png"_s), "PNG"));
    QImage selected;
    QVERIFY(selected.load(folder.filePath(u"selected.png"_s), "PNG"));
    QCOMPARE(selected, image);

    // 2 × 96 dots per inch: 7559.06 dots per metre.
    QVERIFY2(std::abs(image.dotsPerMeterX() - 7559) <= 1 &&
                 std::abs(image.dotsPerMeterY() - 7559) <= 1,
             qPrintable(u"%1 × %2"_s.arg(image.dotsPerMeterX()).arg(image.dotsPerMeterY())));
    // The plot at the top left, twice the view's width and as tall as the
    // image beside the long table: its background where a menu bar would be,
    // and a point of Dravik's curve in the lowest part of the plot where the
    // page laid out at that size has it.
    const QPalette palette = view->palette();
    QCOMPARE(image.pixel(2, 2), palette.color(QPalette::Base).rgb());
    const std::shared_ptr<const ProfilePicture> drawn =
        view->pictureIn(QRectF(0, 0, view->width(), image.height() / 2.0), view->look());
    // A depth below the points whose stretch of curve no label's patch covers.
    const std::vector<LabelAt> labels = drawn->labels();
    std::optional<QPointF> onCurve;
    const double bottom = ProfilePlot::depthRange(view->run()).high;
    for (double z = bottom; z >= 0.6 * bottom && !onCurve; z -= 0.5) {
        const QPointF at = inView(view, drawn->mapping().pixel(readmeQz(z), z));
        if (std::none_of(labels.begin(), labels.end(), [&](const auto &label) {
                return label.box.adjusted(-4, -4, 4, 4).contains(at);
            }))
            onCurve = at;
    }
    QVERIFY2(onCurve, "labels cover the whole lowest part of the curve");
    QVERIFY(colourNear(image, *onCurve * 2, ScreenColours::method(palette), 2, 2));
    QVERIFY(image.width() > 2 * view->width());

    // Right of the plot, the table: a band of text for the header and for
    // each row, told apart by the background between them; a row or two
    // without ink inside a line (a comma's tail, as some fonts draw it under
    // its dot) does not part it.
    const QRgb text = palette.color(QPalette::Text).rgb();
    int bands = 0;
    int blank = 3;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 2 * view->width(); x < image.width() && !ink; ++x)
            ink = distance(image.pixel(x, y), text) < 60;
        bands += ink && blank >= 3;
        blank = ink ? 0 : blank + 1;
    }
    QCOMPARE(bands, 1 + 50);
}

void TestProfile::pngPlotAsTallAsTheImage_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<bool>("tall"); // the table taller than the page
    QTest::newRow("three depths") << QStringList{u"5"_s, u"10"_s, u"20"_s} << false;
    QTest::newRow("fifty depths") << fiftyDepths() << true;
}

// The plot of a PNG is as tall as the image: beside a long table it goes down
// with it, leaving no blank below; beside a short one the image is the
// page's height, as the window shows it.
void TestProfile::pngPlotAsTallAsTheImage()
{
    QFETCH(QStringList, depths);
    QFETCH(bool, tall);
    run(depths);
    frmProfile *profile = openProfile();
    auto *view = profile->findChild<ProfileView *>();
    const QString path = QDir(m_dir->path()).filePath(u"page.png"_s);
    QVERIFY(profile->saveTo(path, ExportFormat::Png));
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    const int plotWidth = 2 * view->width();
    QVERIFY(image.width() > plotWidth);
    if (tall)
        QVERIFY2(
            image.height() > 2 * view->height() * 5 / 4,
            qPrintable(
                u"the image is %1 high, the page %2"_s.arg(image.height()).arg(view->height())));
    else
        QCOMPARE(image.height(), 2 * view->height());

    // The frame's lowest line: the lowest row dark across half the plot's
    // width. Below it only the legend, a few lines of the page's font, in
    // the image's two pixels a pixel.
    const QPalette palette = view->palette();
    const QRgb text = palette.color(QPalette::Text).rgb();
    int frameBottom = -1;
    for (int y = image.height() - 1; y >= 0 && frameBottom < 0; --y) {
        int dark = 0;
        for (int x = 0; x < plotWidth; ++x)
            dark += distance(image.pixel(x, y), text) < 60;
        if (dark > plotWidth / 2)
            frameBottom = y;
    }
    const double line = QFontMetricsF(view->font(), view).lineSpacing();
    QVERIFY2(
        image.height() - frameBottom < 2 * 8 * line,
        qPrintable(u"the plot's frame ends at %1 of %2"_s.arg(frameBottom).arg(image.height())));
    // Dravik's curve goes down to it through the lower half of the image,
    // seen on most rows where the run's discs and their rims leave it.
    const QRgb curve = ScreenColours::method(palette).rgb();
    int curveRows = 0;
    int lowest = -1;
    for (int y = image.height() / 2; y < frameBottom; ++y) {
        bool on = false;
        for (int x = 0; x < plotWidth && !on; ++x)
            on = distance(image.pixel(x, y), curve) < 40;
        curveRows += on;
        lowest = on ? y : lowest;
    }
    QVERIFY2(curveRows > (frameBottom - image.height() / 2) * 3 / 4,
             qPrintable(u"the curve on %1 of the %2 rows from the middle to the frame's foot"_s
                            .arg(curveRows)
                            .arg(frameBottom - image.height() / 2)));
    QVERIFY2(lowest > frameBottom - image.height() / 20,
             qPrintable(u"the curve ends at %1, the frame at %2"_s.arg(lowest).arg(frameBottom)));
}

// On paper each column is as wide as its widest cell: every word its own, none
// shortened or run into the next; the rows that do not fit go on to the next
// page, under the header again.
void TestProfile::pdfTableOnPages()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    REQUIRE_PDFTOTEXT(pdftotext);
    const QStringList depths = fiftyDepths();
    run(depths);
    const QString path = QDir(m_dir->path()).filePath(u"table.pdf"_s);
    QVERIFY(openProfile()->saveTo(path, ExportFormat::Pdf));
    const QList<QList<Word>> pages = pdfWords(pdftotext, path);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));

    const QStringList header{u"z(m)"_s, u"B/z"_s, u"K"_s, u"qz(kN/m²)"_s, u"Note"_s};
    QStringList depthsRead;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The table starts at its header's first word; the page's number
        // stands at its foot, and a page the table goes on to is headed
        // with whose table it is.
        double left = -1, headerTop = 0;
        for (const Word &word : pages[p]) {
            if (word.text == header[0]) {
                left = word.box.left();
                headerTop = word.box.top();
            }
        }
        QVERIFY2(left >= 0, qPrintable(u"no header on page %1"_s.arg(p + 1)));
        QList<Word> tableWords, above;
        for (const Word &word : pages[p])
            (word.box.top() >= headerTop - 0.5 ? tableWords : above).append(word);
        QList<QList<Word>> lines = linesFrom(tableWords, left);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(textsOf(lines.last()).join(u' '),
                 TestRegion::inSystemRegion(u"page %1 of %2"_s.arg(p + 1).arg(pages.size())));
        lines.removeLast();
        if (p > 0)
            QCOMPARE(textsOf(linesFrom(above, 0).value(0))
                         .join(u' ')
                         .normalized(QString::NormalizationForm_KC),
                     (u"Stress Profile: q = "_s + TestRegion::inSystemRegion(u"100"_s) +
                      u" kPa, B = "_s + TestRegion::inSystemRegion(u"10"_s) + u" m"_s)
                         .normalized(QString::NormalizationForm_KC));
        QCOMPARE(textsOf(lines.value(0)), header);
        for (const QList<Word> &line : lines) {
            for (qsizetype w = 0; w + 1 < line.size(); ++w) {
                // Words of one line apart; the five columns' (the Plot note's
                // first word the last) by half a line, well over a space.
                const double apart = w < 4 ? line[w].box.height() / 2 : 0;
                QVERIFY2(line[w].box.right() + apart <= line[w + 1].box.left(),
                         qPrintable(textsOf(line).join(u" | ")));
            }
            for (const Word &word : line)
                QVERIFY2(!word.text.contains(u'…'), qPrintable(word.text));
        }
        for (const QList<Word> &line : lines.mid(1)) {
            const QStringList texts = textsOf(line);
            const QString depth = texts.value(0);
            depthsRead << depth;
            // qz is the fourth cell; the note follows it, and every number
            // not to use says so: below 2·B = 20 m, and at or above the base.
            QVERIFY2(texts.size() >= 4 && texts[3] == tableQz(depth),
                     qPrintable(texts.join(u" | ")));
            const double z = QLocale::system().toDouble(QString(depth).remove(QChar(0x061C)));
            // pdftotext gives ligatures as they are drawn ("ﬀ"): read as letters.
            const QString note = texts.mid(4).join(u' ').normalized(QString::NormalizationForm_KC);
            if (z <= 0)
                QCOMPARE(note, u"z ≤ 0: not for use, not drawn"_s);
            else if (z > 100)
                QCOMPARE(note, u"below 2·B: not for use, off the plot"_s);
            else if (z > 20)
                QCOMPARE(note, u"below 2·B: not for use"_s);
            else
                QCOMPARE(note, QString());
        }
        if (p == 0)
            QVERIFY2(depthsRead.size() < depths.size(), "all rows fit on the first page");
    }
    QStringList expected;
    for (const QString &depth : depths)
        expected << TestRegion::inSystemRegion(depth);
    QCOMPARE(depthsRead, expected);
}

// Two pages, the profile and the pressure bulb, shown from the View menu's
// keys; the bulb is worked out only when first shown, and Copy and Save As
// work on either page: Copy the table, Save As the page in view.
void TestProfile::pages()
{
    run({"5", "10", "20"});
    frmProfile *profile = openProfile();
    auto *pages = profile->findChild<QTabWidget *>(u"pages"_s);
    auto *view = profile->findChild<ProfileView *>();
    auto *bulb = profile->findChild<BulbView *>();
    QVERIFY(pages && view && bulb);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), u"Profile"_s);
    QCOMPARE(pages->tabText(1), u"Pressure Bulb"_s);
    QCOMPARE(pages->currentWidget(), view);
    QVERIFY2(!bulb->hasSection(), "the bulb was worked out before it was shown");

    QStringList menus;
    for (const QAction *menu : profile->menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, (QStringList{u"&File"_s, u"&Edit"_s, u"&View"_s}));
    auto *showProfile = profile->findChild<QAction *>(u"mnuViewProfile"_s);
    auto *showBulb = profile->findChild<QAction *>(u"mnuViewBulb"_s);
    QVERIFY(showProfile && showBulb);
    QCOMPARE(showProfile->text(), u"&Profile"_s);
    QCOMPARE(showBulb->text(), u"Pressure &Bulb"_s);
    QCOMPARE(showProfile->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    QCOMPARE(showBulb->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_2));
    QVERIFY(showProfile->isChecked() && !showBulb->isChecked());

    profile->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(profile));
    view->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget(), bulb);
    QVERIFY(showBulb->isChecked() && !showProfile->isChecked());
    QTRY_VERIFY2(bulb->hasSection(), "the bulb was not worked out when shown");
    QCOMPARE(profile->windowTitle(), u"Stress Profile"_s);

    // Copy copies the table as on the profile.
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied.count(u'\n'), 4);
    QVERIFY2(copied.contains(TestRegion::inSystemRegion("35.80")), qPrintable(copied));
    // Save As names the page in view.
    m_script->cancel();
    const qsizetype seen = m_script->seen.size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_script->seen.size(), seen + 1);
    QCOMPARE(m_script->seen.last().title, u"Save Pressure Bulb As"_s);

    // The bulb's PNG: its picture in the isobars' colour, not the profile's.
    const QDir folder(m_dir->path());
    QVERIFY(profile->saveTo(folder.filePath(u"bulb.png"_s), ExportFormat::Png));
    QImage image;
    QVERIFY(image.load(folder.filePath(u"bulb.png"_s), "PNG"));
    QVERIFY(image.width() > 2 * bulb->width() && image.height() >= 2 * bulb->height());
    const QColor elastic = ScreenColours::elastic(view->palette());
    int elasticPixels = 0;
    for (int y = 0; y < 2 * bulb->height(); ++y) {
        for (int x = 0; x < 2 * bulb->width(); ++x)
            elasticPixels += distance(image.pixel(x, y), elastic.rgb()) < 30;
    }
    QVERIFY2(elasticPixels > 200,
             qPrintable(u"%1 pixels of the isobars' colour"_s.arg(elasticPixels)));
    profile->showPage(0);
    QVERIFY(profile->saveTo(folder.filePath(u"profile.png"_s), ExportFormat::Png));
    profile->showPage(1);
    QImage profileImage;
    QVERIFY(profileImage.load(folder.filePath(u"profile.png"_s), "PNG"));
    QVERIFY2(profileImage.copy(0, 0, 2 * bulb->width(), 2 * bulb->height()) !=
                 image.copy(0, 0, 2 * bulb->width(), 2 * bulb->height()),
             "the bulb's PNG shows the profile");

    // Back to the profile, the window active again after the dialog.
    profile->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(profile));
    bulb->setFocus();
    QTest::keyClick(bulb, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget(), view);
    QVERIFY(showProfile->isChecked());
}

// The bulb's PDF page keeps every word apart, with its title and isobar
// values on it.
void TestProfile::bulbPdfWordsApart()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    REQUIRE_PDFTOTEXT(pdftotext);
    run({"5", "10", "20"});
    QString why;
    const std::optional<std::vector<PdfText::Word>> words = pdfWordsOfPage(1, &why);
    QVERIFY(qobject_cast<BulbView *>(openProfile()->currentPage()));
    QVERIFY2(words, qPrintable(why));
    QStringList texts;
    for (const PdfText::Word &word : *words)
        texts << word.text;
    const QString all = texts.join(u' ');
    QVERIFY2(all.contains(u"Pressure bulb below the footing"_s), qPrintable(all));
    for (const char *value : {"0.9", "0.5", "0.1"})
        QVERIFY2(texts.contains(TestRegion::inSystemRegion(value)), qPrintable(all));
    for (size_t i = 0; i < words->size(); ++i) {
        for (size_t j = i + 1; j < words->size(); ++j) {
            const QRectF a = (*words)[i].box.adjusted(0.2, 0.2, -0.2, -0.2);
            const QRectF b = (*words)[j].box.adjusted(0.2, 0.2, -0.2, -0.2);
            QVERIFY2(!a.intersects(b), qPrintable(u"\"%1\" and \"%2\" overlap"_s.arg(
                                           (*words)[i].text, (*words)[j].text)));
        }
    }
}

std::optional<std::vector<PdfText::Word>> TestProfile::pdfWordsOfPage(int page, QString *why)
{
    frmProfile *profile = openProfile();
    profile->showPage(page);
    const QString path = QDir(m_dir->path()).filePath(u"page.pdf"_s);
    if (!profile->saveTo(path, ExportFormat::Pdf)) {
        *why = u"the page was not saved as "_s + path;
        return std::nullopt;
    }
    return PdfText::words(path, why);
}

void TestProfile::pagesNameWhatTheyShow_data()
{
    // Each page's legend names its lines and marks, and the shaded range
    // below 2·B is named as Dravik's: the elastic lines run on through it.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("profile") << 0
                             << QStringList{u"Dravik: qz = q·K(B/z)"_s,
                                            u"Exact elastic solution (centre)"_s,
                                            u"Dravik's method below 2·B: not for use"_s};
    QTest::newRow("bulb") << 1
                          << QStringList{u"Isobars: qz/q, exact elastic solution"_s,
                                         u"Dravik: qz (kN/m²) at the run's depths"_s,
                                         u"Dravik's method below 2·B: not for use"_s};
}

void TestProfile::pagesNameWhatTheyShow()
{
    QFETCH(int, page);
    QFETCH(QStringList, names);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    REQUIRE_PDFTOTEXT(pdftotext);
    // Deeper than 2·B = 2 m on both pages.
    m_window->findChild<QLineEdit *>("txtB")->setText(TestRegion::inSystemRegion("1"));
    run({"1", "4", "6"});
    QString why;
    const std::optional<std::vector<PdfText::Word>> words = pdfWordsOfPage(page, &why);
    QVERIFY2(words, qPrintable(why));
    QStringList texts;
    for (const PdfText::Word &word : *words)
        texts << word.text;
    const QString all = texts.join(u' ');
    for (const QString &name : names)
        QVERIFY2(all.contains(name), qPrintable(u"\"%1\" is not in: %2"_s.arg(name, all)));
}

void TestProfile::keyboardAndReaders()
{
    run({"5", "10"});
    frmProfile *profile = openProfile();
    auto *view = profile->findChild<ProfileView *>();
    QTableWidget *rows = table();
    profile->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(profile));
    view->setFocus();
    QCOMPARE(QApplication::focusWidget(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rows);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), view);
    // Ctrl+S asks where to save; cancelled, nothing is written.
    m_script->cancel();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_script->seen.size(), 2 + 1 + 1); // two depths, the box, the dialog
    QCOMPARE(m_script->seen.last().title, u"Save Profile As"_s);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{ResultsFileName});

    QAccessibleInterface *plot = QAccessible::queryAccessibleInterface(view);
    QVERIFY(plot);
    QCOMPARE(plot->text(QAccessible::Name), u"Profile of qz against depth"_s);
    const QString description = plot->text(QAccessible::Description);
    // The depths as typed, in the region's digits like the values.
    for (const QString &part : {TestRegion::inSystemRegion("z 5 m: qz 69.01"),
                                TestRegion::inSystemRegion("z 10 m: qz 35.80")})
        QVERIFY2(description.contains(part), qPrintable(description));

    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(rows);
    QVERIFY(grid && grid->tableInterface());
    QCOMPARE(grid->tableInterface()->columnCount(), 5);
    QAccessibleInterface *cell = grid->tableInterface()->cellAt(1, 3);
    QVERIFY(cell && cell->tableCellInterface());
    const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
    // Qt makes header cells for the asker and keeps them nowhere: handed to
    // its cache, they go when the application does.
    for (QAccessibleInterface *header : headers)
        QAccessible::uniqueId(header);
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers[0]->text(QAccessible::Name), u"qz(kN/m²)"_s);
    QCOMPARE(cell->text(QAccessible::Name), TestRegion::inSystemRegion("35.80"));
}

// Where the profile opens, in frame rectangles, worked out by hand for a
// least size of 600 × 400 and 8 pixels apart: beside the main window, to its
// right else its left, as wide as the room there up to 11/20 of the area's
// width and 7/10 of its height high; where neither side holds 600, as large
// as that share where it covers least of the main window and the 8 pixels
// around it, then nearest the place on its right.
void TestProfile::placement_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");
    const QRect full(0, 0, 1920, 1040);
    const QSize least(600, 400);
    // 100 + 700 + 8 = 808, and 1112 pixels on: 1920 · 11/20 = 1056 of
    // them, 1040 · 7/10 = 728 high.
    QTest::newRow("room on the right")
        << QRect(100, 50, 700, 400) << least << full << QRect(808, 50, 1056, 728);
    // Its top kept within the area: 1040 - 728 = 312.
    QTest::newRow("room on the right, low main window")
        << QRect(100, 800, 700, 400) << least << full << QRect(808, 312, 1056, 728);
    // 1920 - 1208 = 712 pixels on the right, under the share: all of them.
    QTest::newRow("less room on the right than the share")
        << QRect(500, 50, 700, 400) << least << full << QRect(1208, 50, 712, 728);
    // 1208 + 600 passes 1920; 1200 - 8 - 1056 = 136.
    QTest::newRow("only on the left")
        << QRect(1200, 100, 700, 400) << least << full << QRect(136, 100, 1056, 728);
    // 412 and 392 pixels beside; below it (308 on) the whole share fits
    // clear of it, 1920 - 1056 = 864 nearest its right.
    QTest::newRow("neither side, room below")
        << QRect(400, 0, 1100, 300) << least << full << QRect(864, 308, 1056, 728);
    // Nowhere clear: the share covers least of it (292..1607 × 192..907
    // with the gap) in the top right corner: 744 × 536.
    QTest::newRow("no room: inside the area")
        << QRect(300, 200, 1300, 700) << least << full << QRect(864, 0, 1056, 728);
    // 1024 × 768 less a 40-pixel panel: the whole area.
    QTest::newRow("a screen smaller than the least size")
        << QRect(0, 0, 705, 420) << QSize(1200, 800) << QRect(0, 0, 1024, 728)
        << QRect(0, 0, 1024, 728);
    // The second of two screens, its panel on the left: 2020 + 705 + 8 =
    // 2733, 1860 · 11/20 = 1023 wide, 1080 · 7/10 = 756 high.
    QTest::newRow("a second screen") << QRect(2020, 60, 705, 420) << least
                                     << QRect(1980, 0, 1860, 1080) << QRect(2733, 60, 1023, 756);
    // Partly off the area's left edge: 8 pixels right of it still fits.
    QTest::newRow("main window partly off the area")
        << QRect(-300, 100, 705, 420) << least << full << QRect(413, 100, 1056, 728);
}

void TestProfile::placement()
{
    QFETCH(QRect, main);
    QFETCH(QSize, least);
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    WindowPlacement::Room room;
    room.available = area;
    room.main = main;
    room.least = least;
    room.gap = 8;
    QCOMPARE(WindowPlacement::place(room), placed);
}

void TestProfile::placedOnItsScreen_data()
{
    // The main window's place and size as shares of its screen's room, and
    // where the profile then has room.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QRectF>("main");
    QTest::addColumn<QString>("side");
    QTest::newRow("screen one, room on the right")
        << 0 << QRectF(0.02, 0.05, 0.35, 0.4) << u"right"_s;
    QTest::newRow("screen two, room on the left") << 1 << QRectF(0.6, 0.05, 0.35, 0.4) << u"left"_s;
    QTest::newRow("screen three, room below") << 2 << QRectF(0.05, 0.0, 0.9, 0.2) << u"below"_s;
    QTest::newRow("screen one, no room") << 0 << QRectF(0.1, 0.1, 0.8, 0.8) << u"inside"_s;
}

// Opened beside the main window on its screen, wholly within the screen's room.
void TestProfile::placedOnItsScreen()
{
    QFETCH(int, screen);
    QFETCH(QRectF, main);
    QFETCH(QString, side);
    // The screens from left to right.
    QList<QScreen *> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(),
              [](QScreen *a, QScreen *b) { return a->geometry().x() < b->geometry().x(); });
    QScreen *on = screens.at(std::min<qsizetype>(screen, screens.size() - 1));
    const QRect area = on->availableGeometry();
    // Its frame there: move() places the frame, resize() what lies inside it.
    const QSize decorationOfMain = m_window->frameGeometry().size() - m_window->size();
    m_window->resize(QSize(int(main.width() * area.width()), int(main.height() * area.height())) -
                     decorationOfMain);
    m_window->move(area.x() + int(main.x() * area.width()),
                   area.y() + int(main.y() * area.height()));
    QTRY_COMPARE(m_window->screen(), on);
    const QRect mainFrame = m_window->frameGeometry();
    QVERIFY(area.contains(mainFrame));

    frmProfile *profile = openProfile();
    QVERIFY(profile);
    const QRect frame = profile->frameGeometry();
    QCOMPARE(profile->screen(), on);
    QVERIFY2(
        area.contains(frame),
        qPrintable(
            u"%1,%2 %3×%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // Its size from the room there: beside the main window as wide as the
    // room, up to 11/20 of the screen's width, and 7/10 of its height; never
    // below its least size, frame and all.
    const QSize decoration = frame.size() - profile->size();
    const QSize least = profile->minimumSize() + decoration;
    const QSize most = QSize(area.width() * 11 / 20, area.height() * 7 / 10)
                           .expandedTo(least)
                           .boundedTo(area.size());
    // The side the row is for has room for it: the case is armed. 120
    // twips apart, as the design spaces its controls.
    const int gap = m_window->logicalDpiX() * 120 / 1440;
    const int right = area.x() + area.width() - (mainFrame.x() + mainFrame.width() + gap);
    const int left = mainFrame.x() - gap - area.x();
    const int below = area.y() + area.height() - (mainFrame.y() + mainFrame.height() + gap);
    if (side == u"right") {
        QVERIFY(right >= least.width());
        QVERIFY(frame.left() > mainFrame.right());
        QCOMPARE(frame.size(), QSize(std::min(right, most.width()), most.height()));
    } else if (side == u"left") {
        QVERIFY(left >= least.width() && right < least.width());
        QVERIFY(frame.right() < mainFrame.left());
        QCOMPARE(frame.size(), QSize(std::min(left, most.width()), most.height()));
    } else if (side == u"below") {
        // Neither side holds it, and its whole share fits below.
        QVERIFY(below >= most.height() && left < least.width() && right < least.width());
        QVERIFY(frame.top() > mainFrame.bottom());
        QCOMPARE(frame.size(), most);
    } else {
        // Over the main window, but clear of K and qz.
        QVERIFY(below < least.height() && left < least.width() && right < least.width());
        QVERIFY(!frame.intersects(fieldOnScreen("txtK") | fieldOnScreen("txtqz")));
        QCOMPARE(frame.size().expandedTo(least), frame.size());
        QCOMPARE(frame.size().boundedTo(most), frame.size());
    }
    if (side != u"inside")
        QVERIFY(!frame.intersects(mainFrame));
    QVERIFY(profile->minimumSize().width() <= area.width());
    QVERIFY(profile->minimumSize().height() <= area.height());
}

// Where a person meets the main window: centred, as the program opens it,
// or moved to the left or the right edge of its screen.
void TestProfile::clearOfTheResultsOnScreen_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("centred") << u"centred"_s;
    QTest::newRow("at the left edge") << u"left"_s;
    QTest::newRow("at the right edge") << u"right"_s;
}

// After a run of thirteen depths, the windows as the display server places
// them: the profile leaves K and qz with their labels in view and, where the
// screen's width holds both windows side by side at the profile's least
// size, opens wholly beside the main window. Without a window manager (Xvfb,
// offscreen) a window's frame is the window itself.
void TestProfile::clearOfTheResultsOnScreen()
{
    QFETCH(QString, where);
    const QRect area = m_window->screen()->availableGeometry();
    // The leg says the size of its screen, and whether the profile fits beside.
    if (const QString size = qEnvironmentVariable("DRAVIK_TEST_SCREEN"); !size.isEmpty())
        QCOMPARE(u"%1x%2"_s.arg(area.width()).arg(area.height()), size);
    QPoint at = area.center() - m_window->rect().center(); // as main() opens it
    if (where == u"left")
        at.setX(area.x());
    else if (where == u"right")
        at.setX(area.x() + area.width() - m_window->frameGeometry().width());
    m_window->move(at);
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), at);
    run({"1", "2", "3", "4", "5", "6", "8", "10", "12", "15", "20", "25", "30"});
    QCOMPARE(m_window->findChild<QLineEdit *>("txtNzp")->text(), u"13"_s);

    frmProfile *profile = openProfile();
    QVERIFY(profile);
    QCOMPARE(profile->screen(), m_window->screen());
    QCOMPARE(profile->findChild<QTableWidget *>("tableRun")->rowCount(), 13);
    const QRect frame = profile->frameGeometry();
    const QRect main = m_window->frameGeometry();
    const QRect results = fieldOnScreen("txtK") | fieldOnScreen("txtqz");
    const auto text = [](const QRect &r) {
        return u"%1,%2 %3×%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString seen = u"area %1, main %2, results %3, profile %4"_s.arg(
        text(area), text(main), text(results), text(frame));
    QVERIFY2(area.contains(frame), qPrintable(seen));

    // 120 twips apart, as the design spaces its controls.
    const int gap = m_window->logicalDpiX() * 120 / 1440;
    const QSize least = profile->minimumSize() + (frame.size() - profile->size());
    const int right = area.x() + area.width() - (main.x() + main.width() + gap);
    const int left = main.x() - gap - area.x();
    const bool fitsBeside = std::max(right, left) >= least.width();
    if (const QString room = qEnvironmentVariable("DRAVIK_TEST_PROFILE_ROOM"); !room.isEmpty())
        QCOMPARE(fitsBeside ? u"beside"_s : u"over"_s, room);
    if (fitsBeside) {
        QVERIFY2(frame.left() > main.right() || frame.right() < main.left(), qPrintable(seen));
        // The room there, up to 11/20 of the screen's width or the least size.
        const int room = right >= least.width() ? right : left;
        QCOMPARE(frame.width(), std::min(room, std::max(area.width() * 11 / 20, least.width())));
    }
    // Somewhere on the screen the profile's least size leaves the results clear.
    const bool clearPlace =
        area.x() + area.width() - results.x() - results.width() >= least.width() ||
        results.x() - area.x() >= least.width() ||
        area.y() + area.height() - results.y() - results.height() >= least.height() ||
        results.y() - area.y() >= least.height();
    // A leg that names its screen has such a place; another screen may not.
    if (!clearPlace && !qEnvironmentVariableIsEmpty("DRAVIK_TEST_SCREEN"))
        QFAIL(qPrintable(u"no place on the leg's screen leaves K and qz clear: "_s + seen));
    if (!clearPlace)
        QSKIP(qPrintable(u"no place on this screen leaves K and qz clear: "_s + seen));
    QVERIFY2(!frame.intersects(results), qPrintable(seen));
}

// Closed and opened again: where and as large as the person left it.
void TestProfile::reopensWhereLeft()
{
    frmProfile *profile = openProfile();
    const QRect area = profile->screen()->availableGeometry();
    const QSize size = profile->minimumSize() + QSize(37, 23);
    const QPoint at = area.topLeft() + QPoint(150, 120);
    profile->resize(size);
    profile->move(at);
    QTRY_COMPARE(profile->size(), size);
    QTRY_COMPARE(profile->pos(), at);
    profile->close();
    QTRY_VERIFY(!m_window->findChild<frmProfile *>());
    profile = openProfile();
    QVERIFY(profile);
    QCOMPARE(profile->size(), size);
    QCOMPARE(profile->pos(), at);
}

// z = 0.000001: B/z = 10000000.00 and K held at 1. z = -1: B/z = -10, and
// K = 1.002 - 1.33 exp(10/1.379) = 1.002 - 1.33 · 1410.41 = -1874.84, so
// qz = -187483.56.
void TestProfile::cellsWhole_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("fontScale");
    QTest::newRow("B/z of ten million") << QStringList{"0.000001"} << u"10000000.00"_s << 1.0;
    QTest::newRow("qz of -187483.56") << QStringList{"-1"} << u"-187483.56"_s << 1.0;
    QTest::newRow("a larger font")
        << QStringList{"5", "0.000001", "-1", "150"} << u"-187483.56"_s << 2.5;
    QTest::newRow("a font too large for the screen")
        << QStringList{"0.000001", "-1"} << u"10000000.00"_s << 7.0;
}

// Each cell's text and each header's word wholly within its column.
void TestProfile::cellsWhole()
{
    QFETCH(QStringList, depths);
    QFETCH(QString, shown);
    QFETCH(double, fontScale);
    frmProfile *profile = openProfile();
    run(depths);
    QTableWidget *rows = table();
    QCOMPARE(rows->rowCount(), depths.size());
    QVERIFY(!rows->findItems(TestRegion::inSystemRegion(shown), Qt::MatchExactly).isEmpty());

    const int before = rows->minimumWidth();
    const int pixelsBefore = QFontInfo(rows->font()).pixelSize();
    if (fontScale != 1) {
        QFont larger = QApplication::font();
        larger.setPointSizeF(larger.pointSizeF() * fontScale);
        QApplication::setFont(larger);
        QCoreApplication::processEvents();
        QVERIFY(QFontInfo(rows->font()).pixelSize() >= pixelsBefore * fontScale - 1);
        // The least width follows the font.
        QVERIFY2(rows->minimumWidth() > before * 3 / 2,
                 qPrintable(u"%1 then %2"_s.arg(before).arg(rows->minimumWidth())));
    }
    const QFontMetrics metrics(rows->font());
    const int padding =
        2 * (rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1) + 1;
    QHeaderView *header = rows->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int headerPadding =
        2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < rows->columnCount(); ++c) {
        const QString word = rows->horizontalHeaderItem(c)->text();
        QVERIFY2(headerMetrics.horizontalAdvance(word) <= header->sectionSize(c) - headerPadding,
                 qPrintable(word));
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString text = rows->item(r, c)->text();
            QVERIFY2(metrics.horizontalAdvance(text) <= rows->columnWidth(c) - padding,
                     qPrintable(u"row %1 column %2: %3 in %4"_s.arg(r).arg(c).arg(text).arg(
                         rows->columnWidth(c))));
        }
    }
    // However large the font, the window can be made to fit its screen.
    const QSize room = profile->screen()->availableGeometry().size();
    QVERIFY(profile->minimumWidth() <= room.width());
    QVERIFY(profile->minimumHeight() <= room.height());
}

// A depth pasted 200 characters long is cut in its column, and read whole
// from its tooltip and by a screen reader.
void TestProfile::longDepthInItsTooltip()
{
    const QString typed = u"5."_s + QString(198, u'0');
    run({typed});
    QTableWidget *rows = table();
    QCOMPARE(rows->rowCount(), 1);
    const QString shown = rows->item(0, 0)->text();
    QCOMPARE(shown.size(), 200);
    const QFontMetrics metrics(rows->font());
    QVERIFY(metrics.horizontalAdvance(shown) > rows->columnWidth(0));
    QCOMPARE(rows->item(0, 0)->data(Qt::ToolTipRole).toString(), shown);
    // The table stays narrower than half its screen.
    QVERIFY(rows->minimumWidth() < openProfile()->screen()->availableGeometry().width() / 2);
    QVERIFY(rows->columnWidth(0) < openProfile()->screen()->availableGeometry().width() / 4);

    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(rows);
    QVERIFY(grid && grid->tableInterface());
    QAccessibleInterface *cell = grid->tableInterface()->cellAt(0, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), shown);
}

// Rows selected in the table are the points drawn as selected; a click on
// a point selects its row and scrolls to it.
void TestProfile::selectionAndPoints()
{
    QStringList depths{"-5"};
    for (int z = 1; z <= 40; ++z)
        depths << QString::number(z);
    run(depths);
    frmProfile *profile = openProfile();
    auto *view = profile->findChild<ProfileView *>();
    QTableWidget *rows = table();
    QCOMPARE(rows->rowCount(), 41);

    // Row 0 (z = -5) is not drawn; rows 3 and 5 are z = 3 and 5.
    rows->selectionModel()->select(rows->model()->index(3, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rows->selectionModel()->select(rows->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rows->selectionModel()->select(rows->model()->index(5, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(view->highlighted(), (std::vector<int>{3, 5}));
    rows->clearSelection();
    QCOMPARE(view->highlighted(), std::vector<int>{});

    // z = 38, row 38: out of the table's sight before the click.
    rows->scrollToTop();
    const QModelIndex row38 = rows->model()->index(38, 0);
    QVERIFY(!rows->viewport()->rect().intersects(rows->visualRect(row38)));
    const QPointF point = inView(view, view->mapping().pixel(readmeQz(38), 38));
    QCOMPARE(view->depthAt(point), 38);
    QTest::mouseClick(view, Qt::LeftButton, {}, point.toPoint());
    const QModelIndexList selected = rows->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 38);
    QVERIFY(rows->viewport()->rect().contains(rows->visualRect(row38)));
    QCOMPARE(view->highlighted(), std::vector<int>{38});
    // A new run selects nothing.
    run({"5", "10"});
    QVERIFY(rows->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(view->highlighted(), std::vector<int>{});

    // Where depths repeat, their one point stands for the first of their rows.
    run({"2", "7", "7", "7"});
    const QPointF shared = inView(view, view->mapping().pixel(readmeQz(7), 7));
    QTest::mouseClick(view, Qt::LeftButton, {}, shared.toPoint());
    const QModelIndexList first = rows->selectionModel()->selectedRows();
    QCOMPARE(first.size(), 1);
    QCOMPARE(first[0].row(), 1);
}

// The bulb page answers clicks as the profile does: a click on a depth's
// disc selects its row, the first of equal depths; and it keeps its layout
// while its size stays.
void TestProfile::bulbPointsSelectRows()
{
    run({"2", "7", "7", "7", "20"});
    frmProfile *profile = openProfile();
    profile->showPage(1);
    auto *bulb = profile->findChild<BulbView *>();
    QVERIFY(bulb->isVisible());
    QTableWidget *rows = table();
    // The section reaches 3·B = 30 m down at one scale: a depth z stands
    // z/30 of the frame down its centre line.
    const QRectF frame = bulb->picture().frame().rect;
    const auto disc = [&](double z) {
        return inView(bulb, QPointF(frame.center().x(), frame.top() + z / 30 * frame.height()));
    };
    QTest::mouseClick(bulb, Qt::LeftButton, {}, disc(20).toPoint());
    QModelIndexList selected = rows->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 4);
    QCOMPARE(bulb->highlighted(), std::vector<int>{4});
    QTest::mouseClick(bulb, Qt::LeftButton, {}, disc(7).toPoint());
    selected = rows->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 1);
    // Away from every disc a click changes nothing.
    QTest::mouseClick(bulb, Qt::LeftButton, {},
                      (disc(7) + QPointF(0, frame.height() / 6)).toPoint());
    QCOMPARE(rows->selectionModel()->selectedRows().size(), 1);

    // Laid out once for its size: repaints and clicks draw the same layout,
    // a new size lays it out again.
    const PagePicture *laid = &bulb->picture();
    bulb->repaint();
    QCOMPARE(&bulb->picture(), laid);
    profile->resize(profile->size() + QSize(40, 40));
    QTRY_VERIFY(&bulb->picture() != laid);
}

void TestProfile::followsTheRegion_data()
{
    QTest::addColumn<bool>("ownRegion");
    QTest::newRow("the default region changed") << false;
    QTest::newRow("a region given to the window") << true;
}

// The region changed while the window is open: the table writes its numbers
// as the plot does, in the new region's digits and decimal sign.
void TestProfile::followsTheRegion()
{
    QFETCH(bool, ownRegion);
    run({"5"});
    frmProfile *profile = openProfile();
    auto *view = profile->findChild<ProfileView *>();
    // German, or English where the system already writes a decimal comma.
    const QLocale region(QLocale::system().decimalPoint() == u","_s ? u"en_US"_s : u"de_DE"_s);
    const QString sign = region.decimalPoint();
    const QStringList numbers{u"2"_s + sign + u"00"_s, u"0"_s + sign + u"69"_s,
                              u"69"_s + sign + u"01"_s};
    QVERIFY(cells(0).mid(1, 3) != numbers);
    if (ownRegion) {
        profile->setLocale(region);
    } else {
        QLocale::setDefault(region);
        QEvent changed(QEvent::LocaleChange);
        QApplication::sendEvent(profile, &changed);
    }
    QCOMPARE(cells(0).mid(1, 3), numbers);
    // The plot in the same region.
    QCOMPARE(view->look().symbols.decimalPoint, sign);
    QVERIFY2(view->accessibleDescription().contains(numbers[2]),
             qPrintable(view->accessibleDescription()));
}

// z = 10 m: 35.80 on Dravik's curve (the README's formula), 33.6 on the
// elastic one (the tables of stresses); z = 15 m, where no run depth is, on
// Dravik's curve.
void TestProfile::curvesAtTheirPixels()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    openProfile();
    auto *view = openProfile()->findChild<ProfileView *>();
    // The scale the CTest entry asks for is the one the plot is drawn at.
    if (const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR"); !scale.isEmpty())
        QCOMPARE(m_ratio, scale.toDouble());
    if (const int dpi = qEnvironmentVariableIntValue("DRAVIK_TEST_DPI")) {
        QCOMPARE(view->logicalDpiY(), dpi);
        QCOMPARE(view->look().unit, dpi / 96.0);
    }
    const QImage shown = shownPlot();
    QVERIFY(shown.width() > view->width() * m_ratio - 10 * m_ratio);
    // The values' places from the frame, the zero line and the curves' start,
    // not from the drawing's own mapping.
    const QColor method = ScreenColours::method(view->palette());
    const QColor elastic = ScreenColours::elastic(view->palette());
    QString why;
    const auto plot =
        PlotOnScreen::find(shown, view->palette().color(QPalette::Text), method, 100, 40, &why);
    QVERIFY2(plot, qPrintable(why));
    // Lines are whole device pixels; the curves' pen is two pixels wide.
    const int reach = int(std::ceil(m_ratio)) + 1;
    for (const double z : {2.5, 5.0, 10.0, 15.0, 20.0, 30.0, 35.0})
        QVERIFY2(colourNear(shown, plot->pixel(readmeQz(z), z), method, reach, reach),
                 qPrintable(u"no method curve at z = %1 m, qz = %2"_s.arg(z).arg(readmeQz(z))));
    // The dashes leave gaps of three pixels a pixel of pen: a dash is within
    // a gap and a half either way. Published tables: 4 × 0.1752, 0.0840, 0.0270.
    const int dashes = int(std::ceil(5 * view->look().unit * m_ratio));
    for (const auto &[z, qz] : {std::pair{5.0, 70.1}, {10.0, 33.6}, {20.0, 10.8}})
        QVERIFY2(colourNear(shown, plot->pixel(qz, z), elastic, dashes, dashes),
                 qPrintable(u"no elastic curve at z = %1 m"_s.arg(z)));
    // Nowhere near: qz = 80 at z = 30 lies off both curves.
    QVERIFY(!colourNear(shown, plot->pixel(80, 30), method, reach, reach));
    QVERIFY(!colourNear(shown, plot->pixel(80, 30), elastic, reach, reach));
}

void TestProfile::pointsLabelsAndShading()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    openProfile();
    const QImage before = shownPlot();
    run({"5", "10", "20"});
    auto *view = openProfile()->findChild<ProfileView *>();
    const QImage shown = shownPlot();
    const QColor method = ScreenColours::method(view->palette());
    const QColor text = view->palette().color(QPalette::Text);
    QString why;
    const auto found = PlotOnScreen::find(shown, text, method, 100, 40, &why);
    QVERIFY2(found, qPrintable(why));
    const PlotOnScreen::Plot &plot = *found;
    for (const double z : {5.0, 10.0, 20.0}) {
        const QPointF point = plot.pixel(readmeQz(z), z);
        QVERIFY2(colourNear(shown, point, method, 0, 0), qPrintable(QString::number(z)));
        // A marked point, not the curve alone: a disc of the curve's colour
        // where the curve ran through before the run.
        const QRect around =
            QRectF(point - QPointF(5, 5) * m_ratio, QSizeF(10, 10) * m_ratio).toAlignedRect();
        auto pixelsOf = [&](const QImage &image, const QColor &colour) {
            int count = 0;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    count += distance(image.pixel(x, y), colour.rgb()) < 60;
            return count;
        };
        const int disc = int(10 * m_ratio * m_ratio);
        QVERIFY2(pixelsOf(shown, method) >= pixelsOf(before, method) + disc,
                 qPrintable(u"no disc at z = %1"_s.arg(z)));
        // Its label beside it, on whichever side the plot has room: text
        // within a label's reach that was not there before the run.
        const QRect label =
            QRectF(point - QPointF(50, 20) * m_ratio, QSizeF(100, 40) * m_ratio).toAlignedRect() &
            shown.rect();
        bool ink = false;
        for (int y = label.top(); y <= label.bottom() && !ink; ++y)
            for (int x = label.left(); x <= label.right() && !ink; ++x)
                ink =
                    std::hypot(x - point.x(), y - point.y()) > 8 * m_ratio && // not the disc's ring
                    distance(shown.pixel(x, y), text.rgb()) < 60 &&
                    distance(before.pixel(x, y), text.rgb()) >= 60;
        QVERIFY2(ink, qPrintable(QString::number(z)));
    }

    // The shading starts at 2·B: a pixel above it is the plot's background,
    // one below it the background darkened; both between grid lines, off the curves.
    // Each read along a stretch of row, where grid lines are a few pixels of many.
    const QRgb base = view->palette().color(QPalette::Base).rgb();
    const auto row = [&](double z, int offset) {
        const int y = int(std::lround(plot.y(z))) + offset;
        return commonColour(shown, QRect(QPoint(int(plot.x(45)), y), QPoint(int(plot.x(60)), y)));
    };
    const int step = int(std::ceil(3 * m_ratio));
    const QRgb above = row(20, -step);
    const QRgb below = row(20, step);
    QCOMPARE(above, base);
    QVERIFY2(below != base && distance(below, base) < 60, qPrintable(QString::number(below, 16)));
    QCOMPARE(row(17.5, 0), base);
    QCOMPARE(row(23.5, 0), below);
}

// A depth above the base is left out of the plot: it looks as without it.
void TestProfile::negativeDepthNotDrawn()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    run({"5", "10", "20"});
    // The table grows its columns for the new row; the plot keeps its size,
    // with room beside it for the wider table.
    frmProfile *profile = openProfile();
    auto *view = profile->findChild<ProfileView *>();
    view->setFixedSize(view->size());
    profile->resize(profile->width() + 300, profile->height());
    // Both in the window's own pixels: the plot stands on a page of its own.
    const auto inWindow = [&](const QWidget *widget) {
        return QRect(widget->mapTo(profile, QPoint(0, 0)), widget->size());
    };
    QTRY_VERIFY(!inWindow(table()).intersects(inWindow(view)));
    const QImage without = shownPlot();
    run({"5", "10", "20", "-5"});
    // The run reached the plot, which drew it again.
    QCOMPARE(view->run().depths.size(), size_t(4));
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(table()->item(3, 4)->text(), u"z ≤ 0: not for use, not drawn"_s);
    QCOMPARE(shownPlot(), without);
}

void TestProfile::earlyEndKeepsTheLastRun()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    run({"5", "10", "20"});
    const QImage finished = shownPlot();
    const QStringList firstRow = cells(0);

    // Cancelled at the second depth.
    m_window->findChild<QLineEdit *>("txtNzp")->setText("3");
    m_script->type("7");
    m_script->cancel();
    action("mnuRun")->trigger();
    // A depth that cannot be read.
    m_script->type("8");
    m_script->type(" ");
    m_script->type("9");
    action("mnuRun")->trigger();
    // A results file refused: Output.txt is a folder.
    QVERIFY(QFile::remove(ResultsFileName));
    QVERIFY(QDir().mkdir(ResultsFileName));
    m_script->ok();
    action("mnuRun")->trigger();
    QVERIFY(!m_script->seen.isEmpty());
    QCOMPARE(m_script->seen.last().icon, QMessageBox::Warning);

    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(cells(0), firstRow);
    QCOMPARE(shownPlot(), finished);
}

// A dark theme: the plot's background and curves follow it.
void TestProfile::followsTheTheme()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    const QPalette light = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    openProfile();
    for (const QPalette &theme : {dark, light}) {
        QApplication::setPalette(theme);
        QCoreApplication::processEvents();
        const QImage shown = shownPlot();
        const QColor method = ScreenColours::method(theme);
        QString why;
        const auto plot =
            PlotOnScreen::find(shown, theme.color(QPalette::Text), method, 100, 40, &why);
        QVERIFY2(plot, qPrintable(why));
        const QPoint at = QPointF(plot->x(50), plot->y(10)).toPoint();
        QCOMPARE(commonColour(shown, QRect(at, QSize(int(12 * m_ratio), int(12 * m_ratio)))),
                 theme.color(QPalette::Base).rgb());
        const int reach = int(std::ceil(m_ratio)) + 1;
        QVERIFY(colourNear(shown, plot->pixel(35.80, 10), method, reach, reach));
    }
}

// The numbers on the axes as the user's region writes them: its digits and
// decimal sign, whole numbers without decimals and zero as a digit.
void TestProfile::axisNumbersInTheRegion_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("C, zero") << u"C"_s << 0.0 << u"0"_s;
    QTest::newRow("C, whole") << u"C"_s << 20.0 << u"20"_s;
    QTest::newRow("C, fraction") << u"C"_s << 2.5 << u"2.50"_s;
    QTest::newRow("C, negative") << u"C"_s << -10.0 << u"-10"_s;
    QTest::newRow("de_DE, fraction") << u"de_DE"_s << 2.5 << u"2,50"_s;
    QTest::newRow("ar_EG, zero") << u"ar_EG"_s << 0.0 << u"\u0660"_s;
    QTest::newRow("ar_EG, whole") << u"ar_EG"_s << 20.0 << u"\u0662\u0660"_s;
    QTest::newRow("ar_EG, fraction") << u"ar_EG"_s << 2.5 << u"\u0662\u066B\u0665\u0660"_s;
}

void TestProfile::axisNumbersInTheRegion()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(AxisNumbers::text(value, NumberSymbols::of(QLocale(locale))), shown);
}

// Runs whose labels crowd: every depth of 1 to 30 m, ten within a metre,
// and fifty down to the bottom edge.
QStringList crowdedRun(const QString &name)
{
    QStringList depths;
    if (name == u"1 to 30 m") {
        depths = {"1", "2", "3", "4", "5", "6", "8", "10", "12", "15", "20", "25", "30"};
    } else if (name == u"ten within a metre") {
        for (int i = 0; i < 10; ++i)
            depths << u"10.%1"_s.arg(i);
    } else {
        for (int k = 1; k <= 50; ++k)
            depths << QString::number(0.8 * k);
    }
    return depths;
}

void TestProfile::pdfNumbersAndLabels_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<bool>("beside"); // each label beside its own point
    QTest::newRow("5, 10, 20") << QStringList{"5", "10", "20"} << true;
    for (const QString &name : {u"1 to 30 m"_s, u"ten within a metre"_s, u"fifty depths"_s})
        QTest::newRow(qPrintable(name)) << crowdedRun(name) << false;
}

// The PDF page read back: the axes' numbers in order and apart, and from
// their places the page's own scale, against which each label must be the
// qz of its point, beside it, and the depths of influence where the exact
// elastic solution puts them.
void TestProfile::pdfNumbersAndLabels()
{
#ifdef Q_OS_WIN
    QSKIP("the PDF is read back with pdftotext on Linux");
#endif
    QFETCH(QStringList, depths);
    QFETCH(bool, beside);
    const bool rightToLeft = QApplication::isRightToLeft();
    if (qEnvironmentVariable("DRAVIK_TEST_DIRECTION") == u"rtl")
        QVERIFY2(rightToLeft, "the leg asks for right to left (-reverse)");
    run(depths);
    QCOMPARE(table()->rowCount(), depths.size());
    const QString path = QDir(m_dir->path()).filePath(u"profile.pdf"_s);
    QVERIFY(openProfile()->saveTo(path, ExportFormat::Pdf));
    QString why;
    const auto read = PdfText::words(path, &why);
    QVERIFY2(read, qPrintable(why));

    // The plot's words: those left of the table, which starts at its header.
    const auto header = std::find_if(read->begin(), read->end(),
                                     [](const PdfText::Word &w) { return w.text == u"z(m)"; });
    QVERIFY2(header != read->end(), "no table beside the plot");
    std::vector<PdfText::Word> words;
    for (const PdfText::Word &w : *read)
        if (w.box.right() < header->box.left())
            words.push_back(w);
    // Right to left in its region, a minus stands on the right of the digits,
    // and the reader takes it for a word of its own: joined again here.
    for (auto minus = words.begin(); minus != words.end();) {
        const auto number = std::find_if(words.begin(), words.end(), [&](const PdfText::Word &w) {
            return *minus != w && TestRegion::readNumber(w.text) &&
                   std::abs(w.box.top() - minus->box.top()) < 0.5 &&
                   (std::abs(w.box.left() - minus->box.right()) < 1 ||
                    std::abs(minus->box.left() - w.box.right()) < 1);
        });
        if (minus->text != u"-" || number == words.end()) {
            ++minus;
            continue;
        }
        number->text = QLocale::system().negativeSign() + number->text;
        number->box |= minus->box;
        minus = words.erase(minus);
    }

    // No two words of the plot on each other: labels, numbers, title, legend.
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j)
            QVERIFY2(!words[i].box.adjusted(0.2, 0.2, -0.2, -0.2).intersects(words[j].box),
                     qPrintable(u"\"%1\" and \"%2\" overlap"_s.arg(words[i].text, words[j].text)));

    // The axes' numbers: the largest row of numbers at one height, and the
    // largest column of the rest aligned on one side.
    struct Number
    {
        double value;
        QRectF box;
    };
    std::vector<Number> numbers;
    for (const PdfText::Word &w : words)
        if (const auto value = TestRegion::readNumber(w.text))
            numbers.push_back({*value, w.box});
    const auto largestGroup = [&](auto key) {
        std::map<long, std::vector<Number>> groups;
        for (const Number &n : numbers)
            groups[std::lround(key(n.box) * 2)].push_back(n);
        std::vector<Number> largest;
        for (const auto &[at, group] : groups)
            if (group.size() > largest.size())
                largest = group;
        return largest;
    };
    std::vector<Number> pressure = largestGroup([](const QRectF &b) { return b.top(); });
    std::erase_if(numbers, [&](const Number &n) {
        return std::any_of(pressure.begin(), pressure.end(),
                           [&](const Number &p) { return p.box == n.box; });
    });
    // The depth numbers stand outside the qz numbers' span, beside the plot;
    // labels in a column inside it may line up as well as they do.
    double leftmostQz = INFINITY, rightmostQz = -INFINITY;
    for (const Number &n : pressure) {
        leftmostQz = std::min(leftmostQz, n.box.center().x());
        rightmostQz = std::max(rightmostQz, n.box.center().x());
    }
    std::erase_if(numbers, [&](const Number &n) {
        return n.box.right() >= leftmostQz && n.box.left() <= rightmostQz;
    });
    std::vector<Number> depth = largestGroup([](const QRectF &b) { return b.right(); });
    if (const auto left = largestGroup([](const QRectF &b) { return b.left(); });
        left.size() > depth.size())
        depth = left;
    QVERIFY2(
        pressure.size() >= 3 && depth.size() >= 3,
        qPrintable(u"%1 pressure and %2 depth numbers"_s.arg(pressure.size()).arg(depth.size())));

    // Depths grow downwards, 0 at the top and 40 m at the bottom, evenly;
    // qz grows to the right, or to the left right to left.
    std::sort(depth.begin(), depth.end(), [](const Number &a, const Number &b) {
        return a.box.center().y() < b.box.center().y();
    });
    std::sort(pressure.begin(), pressure.end(), [](const Number &a, const Number &b) {
        return a.box.center().x() < b.box.center().x();
    });
    QString order;
    for (const Number &n : depth)
        order += QString::number(n.value) + u' ';
    // The plot reaches 4·B, or the deepest depth up to 10·B.
    double bottom = 40;
    for (const QString &typed : depths)
        bottom = std::max(bottom, std::min(typed.toDouble(), 100.0));
    QCOMPARE(depth.front().value, 0.0);
    QCOMPARE(depth.back().value, bottom);
    for (size_t i = 1; i < depth.size(); ++i)
        QVERIFY2(depth[i].value > depth[i - 1].value,
                 qPrintable(u"depths down the page: "_s + order));
    order.clear();
    for (const Number &n : pressure)
        order += QString::number(n.value) + u' ';
    for (size_t i = 1; i < pressure.size(); ++i)
        QVERIFY2(rightToLeft ? pressure[i].value < pressure[i - 1].value
                             : pressure[i].value > pressure[i - 1].value,
                 qPrintable(u"qz across the page: "_s + order));
    // The page's scale, fitted to the numbers' places; each number on it.
    const auto fit = [](const std::vector<Number> &ns, bool down) {
        double sv = 0, sp = 0, svv = 0, svp = 0;
        for (const Number &n : ns) {
            const double p = down ? n.box.center().y() : n.box.center().x();
            sv += n.value, sp += p, svv += n.value * n.value, svp += n.value * p;
        }
        const double count = double(ns.size());
        const double slope = (count * svp - sv * sp) / (count * svv - sv * sv);
        return std::pair{(sp - slope * sv) / count, slope};
    };
    const auto [y0, yPerMetre] = fit(depth, true);
    const auto [x0, xPerKpa] = fit(pressure, false);
    for (const Number &n : depth)
        QVERIFY2(std::abs(y0 + yPerMetre * n.value - n.box.center().y()) < 0.5,
                 qPrintable(u"depth %1 is not evenly placed"_s.arg(n.value)));
    for (const Number &n : pressure)
        QVERIFY2(std::abs(x0 + xPerKpa * n.value - n.box.center().x()) < 0.5,
                 qPrintable(u"qz %1 is not evenly placed"_s.arg(n.value)));
    const auto at = [&](double qz, double z) {
        return QPointF(x0 + xPerKpa * qz, y0 + yPerMetre * z);
    };

    // Each point's label: its qz as the region writes it, once; where not
    // all fit, at least the shallowest's and the deepest's.
    const double height = words.front().box.height();
    for (const QString &typed : depths) {
        const bool end = typed == depths.front() || typed == depths.back();
        const double z = typed.toDouble();
        const QString label = TestRegion::inSystemRegion(QString::number(readmeQz(z), 'f', 2));
        std::vector<QRectF> found;
        for (const PdfText::Word &w : words)
            if (w.text == label)
                found.push_back(w.box);
        QVERIFY2(found.size() == 1 || (!end && !beside && found.empty()),
                 qPrintable(u"%1 labels \"%2\" for z = %3"_s.arg(found.size()).arg(label, typed)));
        if (beside && !found.empty()) {
            const QPointF off = found[0].center() - at(readmeQz(z), z);
            QVERIFY2(std::hypot(off.x(), off.y()) < 3 * height,
                     qPrintable(u"the label %1 is %2 pt from its point"_s.arg(label).arg(
                         std::hypot(off.x(), off.y()))));
        }
    }

    // The depths where the exact elastic qz falls to 20 % and 10 % of q,
    // by Newmark's corner formula, each named on a line of its own at its depth.
    for (const double percent : {20.0, 10.0}) {
        double shallow = 1, deep = 100;
        for (int i = 0; i < 60; ++i) {
            const double middle = (shallow + deep) / 2;
            (Oracles::centreShare(10, middle) > percent / 100 ? shallow : deep) = middle;
        }
        const double z = (shallow + deep) / 2;
        const QString number = TestRegion::inSystemRegion(QString::number(z, 'f', 2));
        std::vector<QRectF> found;
        for (const PdfText::Word &w : words)
            if (w.text == number)
                found.push_back(w.box);
        QVERIFY2(found.size() == 1, qPrintable(u"%1 times %2"_s.arg(found.size()).arg(number)));
        std::vector<const PdfText::Word *> line;
        for (const PdfText::Word &w : words)
            if (std::abs(w.box.top() - found[0].top()) < 0.5)
                line.push_back(&w);
        std::sort(line.begin(), line.end(), [](const PdfText::Word *a, const PdfText::Word *b) {
            return a->box.left() < b->box.left();
        });
        QStringList texts;
        for (const PdfText::Word *w : line)
            texts << w->text;
        const QString expected =
            TestRegion::inSystemRegion(u"%1 % of q at %2 m"_s.arg(percent).arg(z, 0, 'f', 2));
        QVERIFY2(texts.join(u' ').contains(expected), qPrintable(texts.join(u' ')));
        // On the plot, the line at that depth is tagged with its share of q.
        const QString share = TestRegion::inSystemRegion(QString::number(percent));
        bool tagged = false;
        for (size_t i = 0; i + 1 < words.size() && !tagged; ++i) {
            const PdfText::Word &value = words[i], &sign = words[i + 1];
            tagged = value.text == share && sign.text == u"%"_s &&
                     std::abs(value.box.center().y() - sign.box.center().y()) < 0.5 &&
                     std::abs(value.box.center().y() - at(0, z).y()) < height;
        }
        QVERIFY2(tagged, qPrintable(u"no \"%1 %\" on the line at %2 m"_s.arg(share).arg(z)));
    }
}

void TestProfile::crowdedLabelsOnScreen_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::newRow("5, 10, 20") << QStringList{"5", "10", "20"};
    for (const QString &name : {u"1 to 30 m"_s, u"ten within a metre"_s, u"fifty depths"_s})
        QTest::newRow(qPrintable(name)) << crowdedRun(name);
}

// On the screen, each point's label is its qz, inside the frame, clear of
// the others and whole: the screen shows in its box the very text drawn
// here alone, and no other text.
void TestProfile::crowdedLabelsOnScreen()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    QFETCH(QStringList, depths);
    run(depths);
    QCOMPARE(table()->rowCount(), depths.size());
    // Judged at one share of every screen, 11/20 of its width and 7/10 of
    // its height, in its top right corner: where the main window leaves less
    // room, the profile opens smaller, and fifty labels need more than its
    // least size.
    frmProfile *profile = openProfile();
    const QRect area = profile->screen()->availableGeometry();
    const QSize judged =
        QSize(area.width() * 11 / 20, area.height() * 7 / 10).expandedTo(profile->minimumSize());
    profile->resize(judged);
    QTRY_COMPARE(profile->size(), judged);
    const QPoint corner(area.x() + area.width() - profile->frameGeometry().width(), area.y());
    profile->move(corner);
    QTRY_COMPARE(profile->frameGeometry().topLeft(), corner);
    QVERIFY(QTest::qWaitForWindowExposed(profile));
    auto *view = profile->findChild<ProfileView *>();
    const QImage shown = shownPlot();
    const QColor text = view->palette().color(QPalette::Text);
    const QColor base = view->palette().color(QPalette::Base);
    // The frame: the outermost long lines; fifty labels' patches may break
    // the zero line between them, a label's leader may run long across, and
    // a column's leaders bend close together, as long as a line down.
    const std::vector<double> rows = PlotOnScreen::lines(shown, text, true, 0.4);
    const std::vector<double> columns = PlotOnScreen::lines(shown, text, false, 0.2);
    QVERIFY2(
        rows.size() >= 2 && columns.size() >= 2,
        qPrintable(u"%1 long lines across and %2 down, not the frame's 2 and 2"_s.arg(rows.size())
                       .arg(columns.size())));
    const QRectF frame(QPointF(columns.front(), rows.front()),
                       QPointF(columns.back(), rows.back()));
    QVERIFY2(frame.width() > shown.width() / 2 && frame.height() > shown.height() / 3,
             qPrintable(u"a frame of %1 × %2 pixels"_s.arg(frame.width()).arg(frame.height())));

    // The depths drawn, 0 < z ≤ 10·B, each with its qz as the region writes it.
    std::map<int, QString> expected;
    for (int i = 0; i < depths.size(); ++i) {
        const double z = depths[i].toDouble();
        if (z > 0 && z <= 100)
            expected[i] = TestRegion::inSystemRegion(QString::number(readmeQz(z), 'f', 2));
    }
    const std::vector<LabelAt> labels = view->picture().labels();
    std::map<int, QString> unlabelled = expected;
    for (const LabelAt &label : labels) {
        QVERIFY2(unlabelled.count(label.depth),
                 qPrintable(u"a second label, or one of no drawn depth: \"%1\""_s.arg(label.text)));
        QVERIFY2(label.text == expected[label.depth],
                 qPrintable(u"the label \"%1\" at (%2, %3) for z = %4 m, not %5"_s.arg(label.text)
                                .arg(label.box.left())
                                .arg(label.box.top())
                                .arg(depths[label.depth], expected[label.depth])));
        unlabelled.erase(label.depth);
    }
    // A few depths all have theirs; where not all fit at the page's font,
    // each that has one stands by its point (checked with the others in
    // runLabelsClear).
    QStringList missing;
    for (const auto &[depth, qz] : unlabelled)
        if (expected.size() <= 3)
            missing << u"z = %1 m (%2)"_s.arg(depths[depth], qz);
    QVERIFY2(labels.size() > 0 || expected.empty(), "no depth labelled");
    QVERIFY2(missing.isEmpty(), qPrintable(u"no label for "_s + missing.join(u", "_s)));

    const auto where = [&](const LabelAt &label) {
        return u"the label \"%1\" at (%2, %3)"_s.arg(label.text)
            .arg(label.box.left())
            .arg(label.box.top());
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        // Inside the frame as the screen shows it.
        const QRectF box(onScreen(labels[i].box.topLeft()), onScreen(labels[i].box.bottomRight()));
        QVERIFY2(box.left() > frame.left() && box.right() < frame.right() &&
                     box.top() > frame.top() && box.bottom() < frame.bottom(),
                 qPrintable(where(labels[i]) + u" is not inside the frame"_s));
        for (size_t j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].box.intersects(labels[j].box),
                     qPrintable(where(labels[i]) + u" overlaps "_s + where(labels[j])));
    }

    // Each label drawn alone, at the same fraction of a device pixel as on
    // the screen, left to right, in the view's font at the view's dpi.
    const QPoint windowAt = view->mapTo(view->window(), QPoint(0, 0));
    const int inset = int(std::ceil(4 * m_ratio));
    for (const LabelAt &label : labels) {
        const QPointF device = (QPointF(windowAt) + label.box.topLeft()) * m_ratio;
        const QPoint whole(int(std::floor(device.x())), int(std::floor(device.y())));
        const QSize size(int(std::ceil(device.x() + label.box.width() * m_ratio)) - whole.x(),
                         int(std::ceil(device.y() + label.box.height() * m_ratio)) - whole.y());
        QImage alone(size, QImage::Format_RGB32);
        alone.setDevicePixelRatio(m_ratio);
        alone.setDotsPerMeterX(qRound(view->logicalDpiX() / 0.0254));
        alone.setDotsPerMeterY(qRound(view->logicalDpiY() / 0.0254));
        alone.fill(base);
        {
            QPainter painter(&alone);
            painter.setLayoutDirection(Qt::LeftToRight);
            painter.setFont(label.font); // the plot's, or smaller where labels crowd
            painter.setPen(text);
            drawLabelAlone(painter, QRectF((device - QPointF(whole)) / m_ratio, label.box.size()),
                           label.text);
        }
        // Its ink: the pixels of at least half its strongest shade, and how
        // much of the text each shows: glyphs drawn without hinting (under
        // Wine, Arabic-Indic digits at a small size) come out in greys, some
        // with no pixel of the text's own colour. Its glyphs' neighbourhood:
        // every pixel the text touches at all, and two pixels round them.
        double strongest = 0;
        QImage glyphsAround(size, QImage::Format_Grayscale8);
        glyphsAround.fill(0);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb pixel = alone.pixel(x, y);
                strongest = std::max(strongest, textShare(pixel, text, base));
                if (distance(pixel, base.rgb()) < 20)
                    continue;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (glyphsAround.rect().contains(x + dx, y + dy))
                            glyphsAround.setPixel(x + dx, y + dy, 255);
            }
        }
        std::vector<std::pair<QPoint, double>> ink;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const double share = textShare(alone.pixel(x, y), text, base);
                if (share >= strongest / 2)
                    ink.emplace_back(QPoint(x, y), share);
            }
        }
        QVERIFY2(strongest > 0.5 && ink.size() >= size_t(label.text.size()),
                 qPrintable(where(label) + u": drawn alone it has no ink"_s));

        // Where the screen shows the view's pixel `whole`, within a device
        // pixel of rounding either way: the offset where most ink matches.
        // A pixel of ink is shown where the screen has most of its shade.
        const QPoint origin =
            whole - (QPointF(windowAt) * m_ratio).toPoint() - QPoint(inset, inset);
        const auto shownShare = [&](QPoint at) {
            return shown.rect().contains(at) ? textShare(shown.pixel(at), text, base) : 0.0;
        };
        size_t best = 0;
        QPoint bestOffset;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                size_t matched = 0;
                for (const auto &[p, share] : ink)
                    matched += shownShare(origin + QPoint(dx, dy) + p) >= 0.8 * share;
                if (matched > best) {
                    best = matched;
                    bestOffset = QPoint(dx, dy);
                }
            }
        }
        // A glyph may fall a pixel apart from where it falls drawn alone, as
        // the glyph cache rounds its fraction of a pixel.
        size_t nearly = 0;
        for (const auto &[p, share] : ink) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = shownShare(origin + bestOffset + p + QPoint(dx, dy)) >= 0.8 * share;
            nearly += found;
        }
        // A few faint edge pixels may blend with a line the patch lets through.
        QVERIFY2(nearly >= ink.size() * 94 / 100,
                 qPrintable(where(label) +
                            u": %1 of its %2 ink pixels shown"_s.arg(nearly).arg(ink.size())));
        // No text of anything else in its box, away from its edges, where
        // a leader line may start.
        const QRect inside = QRectF(device - QPointF(whole), label.box.size() * m_ratio)
                                 .toAlignedRect()
                                 .adjusted(2, 2, -2, -2);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QPoint at = origin + bestOffset + QPoint(x, y);
                QVERIFY2(glyphsAround.pixelColor(x, y).value() > 0 ||
                             shownShare(at) < 0.8 * strongest / 2,
                         qPrintable(where(label) +
                                    u": other text at (%1, %2) in its box"_s.arg(x).arg(y)));
            }
        }
    }
}

namespace {

// The runs whose labels once hid the lines, crowded or tangled.
QStringList labelledRun(const QString &name)
{
    QStringList depths;
    if (name == u"5 m"_s || name == u"7 m"_s) {
        depths << name.left(1);
    } else if (name == u"1 to 30 m"_s) {
        depths = crowdedRun(name);
    } else if (name == u"0.5 to 3 m"_s) {
        for (int k = 1; k <= 6; ++k)
            depths << QString::number(0.5 * k);
    } else {
        for (int z = 1; z <= 50; ++z)
            depths << QString::number(z);
    }
    return depths;
}

// The exact elastic qz under the centre, from Newmark's corners.
double elasticQz(double z)
{
    return 100 * Oracles::centreShare(10, z);
}

// The depth under the centre where the exact elastic qz/q falls to `share`.
double influenceDepth(double share)
{
    double shallow = 1, deep = 100;
    for (int i = 0; i < 60; ++i) {
        const double middle = (shallow + deep) / 2;
        (Oracles::centreShare(10, middle) > share ? shallow : deep) = middle;
    }
    return (shallow + deep) / 2;
}

// The profile's lines as polylines in the view's pixels, sampled from the
// formulas every quarter pixel down (and finer where a curve runs flat):
// both curves, the depths of influence and qz = 0, inside the frame.
std::vector<std::pair<QString, QPolygonF>> profileLines(const ProfileView &view)
{
    const ProfilePlot::Mapping mapping = view.mapping();
    const QRectF frame = view.picture().frame().rect;
    const double perMetre = mapping.y(1) - mapping.y(0);
    const double deepest = (frame.bottom() - mapping.y(0)) / perMetre;
    const auto shown = [&](QPointF p) { return inView(&view, p); };
    std::vector<std::pair<QString, QPolygonF>> lines;
    for (const auto &[name, qz] :
         {std::pair<QString, double (*)(double)>{u"the method's curve"_s, readmeQz},
          {u"the elastic curve"_s, elasticQz}}) {
        QPolygonF line;
        for (double z = 1e-3; z <= deepest; z += 0.05 / perMetre) {
            const QPointF p = mapping.pixel(qz(z), z);
            if (frame.contains(p))
                line << shown(p);
        }
        lines.emplace_back(name, line);
    }
    for (const double share : {0.2, 0.1}) {
        const double y = mapping.y(influenceDepth(share));
        if (y > frame.top() && y < frame.bottom())
            lines.emplace_back(
                u"a depth of influence"_s,
                QPolygonF({shown(QPointF(frame.left(), y)), shown(QPointF(frame.right(), y))}));
    }
    if (const double x = mapping.x(0); x > frame.left() && x < frame.right())
        lines.emplace_back(u"qz = 0"_s, QPolygonF({shown(QPointF(x, frame.top())),
                                                   shown(QPointF(x, frame.bottom()))}));
    return lines;
}

// Which isobar (a tenth of q) meets `box`: where qz/q, from Newmark's
// corners every quarter pixel over the box, passes its value; 0 for none.
// `centreX` is the centre line, `top` the base, in the view's pixels.
double isobarIn(const QRectF &box, double centreX, double top, double perMetre)
{
    double low = INFINITY, high = -INFINITY;
    for (double y = box.top(); y <= box.bottom() + 1e-9; y += 0.25) {
        for (double x = box.left(); x <= box.right() + 1e-9; x += 0.25) {
            const double z = (y - top) / perMetre;
            if (z <= 0)
                continue;
            const double share = Oracles::sectionShare(10, (x - centreX) / perMetre, z);
            low = std::min(low, share);
            high = std::max(high, share);
        }
    }
    for (int tenth = 1; tenth <= 9; ++tenth) {
        const double value = tenth / 10.0;
        if (low < value && high > value)
            return value;
    }
    return 0;
}

} // namespace

void TestProfile::runLabelsClear_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<QSize>("window"); // empty: the least size
    QTest::addColumn<bool>("ends");    // the shallowest and the deepest labelled

    const std::pair<const char *, QSize> windows[] = {{"least size", QSize()},
                                                      {"1024 x 768", QSize(1000, 700)},
                                                      {"1366 x 768", QSize(1340, 720)}};
    for (const auto &[page, pageName] : {std::pair{0, "profile"}, std::pair{1, "bulb"}})
        for (const QString &run :
             {u"5 m"_s, u"7 m"_s, u"1 to 30 m"_s, u"0.5 to 3 m"_s, u"fifty, 1 to 50 m"_s})
            for (const auto &[windowName, size] : windows)
                // On the least page's bulb, the leaders of six depths within
                // 3 m find no way out between the isobars' values.
                QTest::addRow("%s, %s, %s", pageName, qPrintable(run), windowName)
                    << page << labelledRun(run) << size
                    << !(page == 1 && size.isEmpty() && run == u"0.5 to 3 m"_s);
}

// Every label of the run clear of the page's lines, sampled from the
// formulas here: the curves, the depths of influence and qz = 0 on the
// profile, the isobars on the bulb; none smaller than the page's font, no
// leader under a label or across another, in depth order, the shallowest
// and the deepest labelled; and a selected row's label shown among them.
void TestProfile::runLabelsClear()
{
    QFETCH(int, page);
    QFETCH(QStringList, depths);
    QFETCH(QSize, window);
    QFETCH(bool, ends);
    run(depths);
    QCOMPARE(table()->rowCount(), depths.size());
    frmProfile *profile = openProfile();
    profile->showPage(page);
    profile->resize(window.isEmpty() ? profile->minimumSize() : window);
    QTest::qWait(50);
    PlotView *view = profile->currentPage();
    QVERIFY(view && view->isVisible());
    if (window.isEmpty())
        QCOMPARE(profile->size(), profile->minimumSize());
    const double unit = view->look().unit;

    const auto faultsOf = [&](bool endsLabelled) {
        const PagePicture &picture = view->picture();
        const std::vector<LabelAt> labels = picture.labels();
        std::vector<QRectF> others;
        const auto *bulb = dynamic_cast<const BulbPicture *>(&picture);
        if (bulb)
            for (const BulbPicture::IsobarLabel &label : bulb->isobarLabels())
                others.push_back(label.box);
        QStringList faults = RunLabelChecks::faults(labels, picture.points(), others, view->font(),
                                                    view, endsLabelled, view->highlighted());
        // A label's patch hides no line: each box, grown by half the widest
        // pen, met by none. Nor does the shading's name, which would read
        // as the elastic lines' own where it stood on one of them.
        const auto lineUnder = [&](const QRectF &box) -> QString {
            const QRectF around = box.adjusted(-unit, -unit, unit, unit);
            if (page == 0) {
                for (const auto &[name, line] :
                     profileLines(*static_cast<const ProfileView *>(view))) {
                    for (qsizetype k = 1; k < line.size(); ++k)
                        if (LeaderGeometry::entersRect(line[k - 1], line[k], around))
                            return name;
                }
            } else if (bulb && !picture.points().empty()) {
                const double centreX = picture.points().front().centre.x();
                if (const double value = isobarIn(around, centreX, picture.frame().rect.top(),
                                                  bulb->pixelsPerMetre()))
                    return u"the %1 isobar"_s.arg(value);
            }
            return {};
        };
        for (const LabelAt &label : labels)
            if (const QString line = lineUnder(label.box); !line.isEmpty())
                faults << u"\"%1\" over %2"_s.arg(label.text, line);
        if (const QRectF name = picture.shadingName(); !name.isEmpty()) {
            if (const QString line = lineUnder(name); !line.isEmpty())
                faults << u"the shading's name over %1"_s.arg(line);
            for (const QRectF &other : others)
                if (name.intersects(other))
                    faults << u"the shading's name on an isobar's value"_s;
        }
        if (bulb) {
            // The isobars' values: each shown on the larger page (on the
            // smaller ones, where fifty discs and large fonts crowd the
            // small isobars, the depth of influence at least), a gap from
            // every run label, away from the footing's corners.
            const double centreX = picture.points().front().centre.x();
            const double top = picture.frame().rect.top();
            const double halfB = 5 * bulb->pixelsPerMetre();
            const double line = picture.frame().line;
            for (const BulbPicture::IsobarLabel &isobar : bulb->isobarLabels()) {
                if (isobar.box.isEmpty()) {
                    if (window.width() > 1024 || std::abs(isobar.value - 0.1) < 1e-9)
                        faults << u"no value on the %1 isobar"_s.arg(isobar.value);
                    continue;
                }
                for (const LabelAt &label : labels)
                    if (label.box.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit)
                            .intersects(isobar.box))
                        faults << u"the isobar value %1 touches \"%2\""_s.arg(isobar.text,
                                                                              label.text);
                for (const double x : {centreX - halfB, centreX + halfB})
                    if (QRectF(x - line / 2, top - line / 2, line, line).intersects(isobar.box))
                        faults << u"the isobar value %1 by the footing's corner"_s.arg(isobar.text);
            }
        }
        return faults;
    };
    // The least page may have no room for a label at all: the shallowest
    // and the deepest are looked for there where the plot is at least eight
    // labels tall and, on the bulb, wider either side of the centre line
    // than the widest label beside a disc.
    if (window.isEmpty()) {
        const QRectF frame = view->picture().frame().rect;
        const double line = view->picture().frame().line;
        double widest = 0;
        for (const QString &depth : depths)
            widest =
                std::max(widest, QFontMetricsF(view->font(), view)
                                     .horizontalAdvance(TestRegion::inSystemRegion(
                                         QString::number(readmeQz(depth.toDouble()), 'f', 2))));
        ends = ends && frame.height() >= 8 * line &&
               (page == 0 || frame.width() / 2 >= widest + 8 * unit);
    }
    const QStringList faults = faultsOf(ends);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));

    // A row selected in the table has its label shown: one not labelled
    // where some are not, else one in the middle.
    std::vector<int> labelled;
    for (const LabelAt &label : view->picture().labels())
        labelled.push_back(label.depth);
    int row = int(depths.size()) / 2;
    for (int r = 0; r < depths.size(); ++r) {
        if (std::find(labelled.begin(), labelled.end(), r) == labelled.end()) {
            row = r + (depths.size() - r) / 3;
            while (std::find(labelled.begin(), labelled.end(), row) != labelled.end())
                --row;
            break;
        }
    }
    table()->selectionModel()->select(table()->model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
    QCOMPARE(view->highlighted(), std::vector<int>{row});
    const std::vector<LabelAt> selected = view->picture().labels();
    QVERIFY2(
        !ends || std::any_of(selected.begin(), selected.end(),
                             [&](const LabelAt &label) { return label.depth == row; }),
        qPrintable(u"no label for the selected row %1 (z = %2 m)"_s.arg(row).arg(depths[row])));
    // The selected row first: the others may give way to it.
    const QStringList selectedFaults = faultsOf(false);
    QVERIFY2(selectedFaults.isEmpty(), qPrintable(selectedFaults.join(u"; "_s)));
}

void TestProfile::curvesBesideLabelsOnScreen_data()
{
    QTest::addColumn<QStringList>("depths");
    for (const QString &run : {u"5 m"_s, u"7 m"_s, u"1 to 30 m"_s, u"0.5 to 3 m"_s})
        QTest::newRow(qPrintable(run)) << labelledRun(run);
}

// On the screen, both curves go on beside every label: wherever a curve
// passes within a few pixels of a label, or under it, the screen shows
// the curve's colour there.
void TestProfile::curvesBesideLabelsOnScreen()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    QFETCH(QStringList, depths);
    run(depths);
    auto *view = openProfile()->findChild<ProfileView *>();
    const QImage shown = shownPlot();
    const double unit = view->look().unit;
    const std::vector<LabelAt> labels = view->picture().labels();
    QVERIFY(!labels.empty());
    const auto lines = profileLines(*view);
    // The method's curve and the discs are drawn over the elastic curve:
    // where they cover it, it is not looked for.
    const ProfilePlot::Mapping mapping = view->mapping();
    const std::vector<PointAt> points = view->picture().points();
    const auto underMethodOrDisc = [&](QPointF p) {
        const double z = (p.y() - mapping.y(0)) / (mapping.y(1) - mapping.y(0));
        const QPointF method = inView(view, mapping.pixel(readmeQz(z), z));
        return std::abs(method.x() - p.x()) < 4 * unit ||
               std::any_of(points.begin(), points.end(), [&](const PointAt &point) {
                   return std::hypot(point.centre.x() - p.x(), point.centre.y() - p.y()) < 6 * unit;
               });
    };
    int passing = 0;
    for (const LabelAt &label : labels) {
        const QRectF reach = label.box.adjusted(-6 * unit, -6 * unit, 6 * unit, 6 * unit);
        for (int curve = 0; curve < 2; ++curve) {
            const auto &[name, line] = lines[size_t(curve)];
            const QColor colour = curve == 0 ? ScreenColours::method(view->palette())
                                             : ScreenColours::elastic(view->palette());
            // The elastic curve is dashed: a dash within a dash's length.
            const int along = int(std::ceil((curve == 0 ? 1 : 5) * unit * m_ratio));
            for (const QPointF &p : line) {
                if (!reach.contains(p) || (curve == 1 && underMethodOrDisc(p)))
                    continue;
                ++passing;
                QVERIFY2(
                    colourNear(shown, onScreen(p), colour, along, along),
                    qPrintable(
                        u"%1 not shown at (%2, %3) by \"%4\""_s.arg(name).arg(p.x()).arg(p.y()).arg(
                            label.text)));
            }
        }
    }
    QVERIFY2(passing > 0, "no curve passes near a label: the case is not made");
}

// The table's cells as the screen shows them: every text whole, depths read
// from the left and numbers lined up on the right inside the style's margins,
// a depth too long for its column cut short of the edge, and a selected row
// in the selection's colours.
void TestProfile::cellsOnScreen()
{
    SKIP_WITHOUT_SCREEN_READ_BACK();
    const QString longDepth = u"0.0000012345678912345678912345678912345678"_s;
    run({"1", "2.5", longDepth, "30", "40"});
    frmProfile *profile = openProfile();
    QTableWidget *rows = table();
    QCOMPARE(rows->rowCount(), 5);
    profile->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(profile));
    // A row of negative numbers selected, another not: both read sign first.
    const int selectedRow = 3;
    rows->selectionModel()->select(rows->model()->index(selectedRow, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(rows->selectionModel()->selectedRows().size(), 1);
    const QImage shown = ScreenImage::of(rows->viewport());
    const QFontMetricsF metrics(rows->font());
    const double margin =
        rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1;
    const QPalette palette = rows->palette();
    bool cutArmed = false;
    bool negativeArmed[2] = {false, false}; // not selected, selected
    for (int r = 0; r < rows->rowCount(); ++r) {
        for (int c = 0; c < rows->columnCount(); ++c) {
            const QString text = rows->item(r, c)->text();
            const QRect cell = rows->visualRect(rows->model()->index(r, c));
            const QString where = u"row %1 column %2 (%3)"_s.arg(r).arg(c).arg(text);
            // Inside the grid lines, in device pixels, whatever their width.
            const int grid = int(std::ceil(m_ratio)) + 1;
            const QRect inside = QRect(int(std::ceil(cell.left() * m_ratio)) + grid,
                                       int(std::ceil(cell.top() * m_ratio)) + grid,
                                       int(std::floor(cell.width() * m_ratio)) - 2 * grid - 1,
                                       int(std::floor(cell.height() * m_ratio)) - 2 * grid - 1)
                                     .intersected(shown.rect());
            const QRgb background = commonColour(shown, inside);
            const QColor base = palette.color(QPalette::Base);
            // The selected row in the style's colours for a selection (Fusion's
            // are the palette's; Windows' own style has its own), the others
            // on the table's base.
            const bool fusion = rows->style()->name() == u"fusion"_s;
            if (r == selectedRow)
                QVERIFY2(
                    fusion
                        ? distance(background,
                                   palette.color(QPalette::Active, QPalette::Highlight).rgb()) < 40
                        : distance(background, base.rgb()) >= 10,
                    qPrintable(where));
            else
                QVERIFY2(distance(background, base.rgb()) < 40, qPrintable(where));
            // The ink: the pixel that stands out most, and every pixel an
            // eighth of the way to it (under Wine, Arabic-Indic zeros are
            // faint grey dots).
            QRgb ink = background;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (distance(shown.pixel(x, y), background) > distance(ink, background))
                        ink = shown.pixel(x, y);
            const auto isInk = [&](QRgb pixel) {
                return distance(ink, background) >= 100 &&
                       textShare(pixel, QColor(ink), QColor(background)) >= 0.12;
            };
            int left = inside.right(), right = -1, top = inside.bottom(), bottom = -1;
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    if (!isInk(shown.pixel(x, y)))
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            if (text.isEmpty()) {
                QVERIFY2(right < 0, qPrintable(where + u": ink in an empty cell"_s));
                continue;
            }
            QVERIFY2(right >= 0, qPrintable(where + u": no ink"_s));
            // In the text's colour, at least half way from the base to it
            // (under Wine, small Arabic-Indic digits are drawn in greys).
            if (r != selectedRow || fusion)
                QVERIFY2(textShare(ink,
                                   palette.color(QPalette::Active, r == selectedRow
                                                                       ? QPalette::HighlightedText
                                                                       : QPalette::Text),
                                   QColor(background)) >= 0.5,
                         qPrintable(where + u": not in the text's colour"_s));
            // A negative number reads sign first, in the direction its own
            // characters give, whichever way the table runs: at that end of
            // its ink stands the sign's short bar, not a digit's full height.
            if (text.contains(QLocale().negativeSign())) {
                negativeArmed[r == selectedRow] = true;
                const int end = text.isRightToLeft() ? right : left;
                const int step = text.isRightToLeft() ? -1 : 1;
                int endTop = inside.bottom(), endBottom = inside.top();
                for (int y = top; y <= bottom; ++y) {
                    for (int x = left; x <= right; ++x) {
                        if (isInk(shown.pixel(x, y)) && (x - end) * step >= 0 &&
                            (x - end) * step < 2 * m_ratio) {
                            endTop = std::min(endTop, y);
                            endBottom = std::max(endBottom, y);
                        }
                    }
                }
                QVERIFY2((endBottom - endTop + 1) * 3 < bottom - top + 1,
                         qPrintable(where + u": the sign is not at the %1 of its ink"_s.arg(
                                                text.isRightToLeft() ? u"right"_s : u"left"_s)));
            }
            // Logical pixels, from the cell's top left.
            const double inkLeft = left / m_ratio - cell.left();
            const double inkRight = (right + 1) / m_ratio - cell.left();
            const double inkTop = top / m_ratio - cell.top();
            const double inkBottom = (bottom + 1) / m_ratio - cell.top();
            // The style's room for a cell's text, inside its margins.
            QStyleOptionViewItem option;
            option.initFrom(rows);
            option.rect = cell;
            option.features = QStyleOptionViewItem::HasDisplay;
            option.text = text;
            option.font = rows->font();
            option.fontMetrics = QFontMetrics(rows->font());
            option.displayAlignment =
                (c == 0 || c == 4 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            const QRect textRoom =
                rows->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, rows);
            const double roomLeft = textRoom.left() - cell.left() + margin;
            const double roomRight = textRoom.left() + textRoom.width() - cell.left() - margin;
            const double room = roomRight - roomLeft;
            // Too long for its column, a text is cut at its end, where "…"
            // stands for the rest.
            QString drawn = text;
            if (metrics.horizontalAdvance(text) > room) {
                cutArmed = true;
                drawn = QFontMetrics(rows->font()).elidedText(text, Qt::ElideRight, int(room));
                QVERIFY2(drawn.endsWith(u'…') && drawn.size() < text.size(), qPrintable(where));
                // On the screen too: at the end it reads to, low dots, not
                // a digit cut at the edge.
                const bool toLeft = drawn.isRightToLeft();
                const int end = toLeft ? left : right;
                int endTop = bottom, endBottom = top;
                for (int y = top; y <= bottom; ++y)
                    for (int x = left; x <= right; ++x)
                        if (isInk(shown.pixel(x, y)) && std::abs(x - end) < 2 * m_ratio) {
                            endTop = std::min(endTop, y);
                            endBottom = std::max(endBottom, y);
                        }
                QVERIFY2(endTop > top + (bottom - top) / 2,
                         qPrintable(where + u": no ellipsis at its end"_s));
            }
            // At its side of the cell, centred between top and bottom: depths
            // and notes at the side text starts from, numbers at the other;
            // the ink as the font's own outlines of the text set there, to a
            // device pixel of rounding.
            const auto [shape, advance] = inkOf(drawn, rows->font(), m_ratio);
            const bool leading = c == 0 || c == 4;
            const bool atLeft = leading == (rows->layoutDirection() == Qt::LeftToRight);
            const double origin = atLeft ? roomLeft : roomRight - advance;
            const double baseline =
                (cell.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
            const QRectF outline = shape.translated(origin, baseline);
            // Right to left, Qt's table sets its cells a pixel or two off
            // the style's rectangles (its own delegate the same).
            const double across = (rows->isRightToLeft() ? 1.5 : 1) + 1 / m_ratio;
            const double down = 1 + 1 / m_ratio;
            QVERIFY2(
                std::abs(inkLeft - outline.left()) <= across &&
                    std::abs(inkRight - outline.right()) <= across &&
                    std::abs(inkTop - outline.top()) <= down &&
                    std::abs(inkBottom - outline.bottom()) <= down,
                qPrintable(where + u": ink from (%1, %2) to (%3, %4), the text's outline "
                                   u"from (%5, %6) to (%7, %8) in a cell %9 wide"_s.arg(inkLeft)
                                       .arg(inkTop)
                                       .arg(inkRight)
                                       .arg(inkBottom)
                                       .arg(outline.left())
                                       .arg(outline.top())
                                       .arg(outline.right())
                                       .arg(outline.bottom())
                                       .arg(cell.width())));
        }
    }
    QVERIFY2(cutArmed, "the long depth was not cut in its column");
    QVERIFY2(negativeArmed[0], "no cell held a negative number unselected");
    QVERIFY2(negativeArmed[1], "no selected cell held a negative number");
}

QTEST_MAIN(TestProfile)
#include "tst_frmprofile.moc"
