// The Stress Profile window: opened from File, following the runs, its table,
// Copy, Save As, the keyboard and screen readers; and, on a real screen, what
// the plot shows, read back from the display server.
#include "DialogScript.h"
#include "ProfileDrawing.h"
#include "ProfileView.h"
#include "ResultsFile.h"
#include "ScreenImage.h"
#include "TestFiles.h"
#include "TestRegion.h"
#include "frmIO.h"
#include "frmProfile.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// qz by the README's formula, K = 1.002 - 1.33 exp(-(B/z)/1.379) at most 1,
// with q = 100 and B = 10: the test's own arithmetic, not the program's.
double readmeQz(double z)
{
    return 100 * std::min(1.0, 1.002 - 1.33 * std::exp(-(10 / z) / 1.379));
}

// How far apart two colours are, channel by channel.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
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

} // namespace

class TestProfile : public QObject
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
    void copiesRows();
    void savesThroughTheDialog_data();
    void savesThroughTheDialog();
    void saveRefused_data();
    void saveRefused();
    void pngHoldsThePlotAndTheTable();
    void pdfTableOnPages();
    void keyboardAndReaders();
    void axisNumbersInTheRegion_data();
    void axisNumbersInTheRegion();

    // On a real screen.
    void curvesAtTheirPixels();
    void pointsLabelsAndShading();
    void negativeDepthNotDrawn();
    void earlyEndKeepsTheLastRun();
    void followsTheTheme();

private:
    QAction *action(const char *name) { return m_window->findChild<QAction *>(name); }
    frmProfile *openProfile();
    void run(const QStringList &depths);
    QTableWidget *table() { return openProfile()->findChild<QTableWidget *>("tableRun"); }
    QStringList cells(int row);
    // The plot as the screen shows it, and its pixels per logical pixel.
    QImage shownPlot();
    QPointF onScreen(const QPointF &logical) const;

    std::unique_ptr<TemporaryCurrentDir> m_dir;
    std::unique_ptr<frmIO> m_window;
    std::unique_ptr<DialogScript> m_script;
    qreal m_ratio = 1;
};

void TestProfile::initTestCase()
{
    const QString notInForce = TestRegion::whyNotInForce();
    QVERIFY2(notInForce.isEmpty(), qPrintable(notInForce));
    // The CTest entries that choose the display say which it must be.
    if (const QString platform = qEnvironmentVariable("DRAVIK_TEST_PLATFORM"); !platform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), platform);
    // The person's file dialog is Qt's own, which the script can answer.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestProfile::init()
{
    m_dir = std::make_unique<TemporaryCurrentDir>();
    m_window = std::make_unique<frmIO>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_script = std::make_unique<DialogScript>();
}

void TestProfile::cleanup()
{
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join('\n')));
    QVERIFY(m_script->allAnswered());
    m_script.reset();
    m_window.reset();
    m_dir.reset();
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

QStringList TestProfile::cells(int row)
{
    QStringList texts;
    for (int c = 0; c < table()->columnCount(); ++c)
        texts << table()->item(row, c)->text();
    return texts;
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
    QTest::newRow("not drawn, off the plot")
        << QStringList{"-5", "150", "30"}
        << QList<QStringList>{{"-5", "-2.00", "-4.67", "-466.98", "not drawn: z ≤ 0"},
                              {"150", "0.07", "-0.27", "-26.52", "off the plot: z > 10·B"},
                              {"30", "0.33", "-0.04", "-4.24", ""}};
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

void TestProfile::copiesRows()
{
    run({"5", "10", "20"});
    QTableWidget *rows = table();
    QApplication::clipboard()->clear();

    // Rows 1 and 3 selected, Ctrl+C in the table.
    rows->setFocus();
    rows->selectRow(0);
    rows->selectionModel()->select(rows->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
    const QString header = u"z(m)\tB/z\tK\tqz(kN/m²)\tPlot\n"_s;
    QCOMPARE(QApplication::clipboard()->text(),
             header + TestRegion::inSystemRegion("5\t2.00\t0.69\t69.01\t\n") +
                 TestRegion::inSystemRegion("20\t0.50\t0.08\t7.65\t\n"));

    // The Copy command with nothing selected: every row.
    rows->clearSelection();
    openProfile()->findChild<QAction *>("mnuCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 4);
    QVERIFY(QApplication::clipboard()->text().contains(TestRegion::inSystemRegion("35.80")));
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
        const QPointF at = view->mapping().pixel(readmeQz(10), 10) * 2;
        QVERIFY(colourNear(image, at, ProfileDrawing::methodColour(view->palette()), 2, 2));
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
#ifdef Q_OS_WIN
    if (pdftotext.isEmpty())
        QSKIP("no pdftotext for Windows here, so the page's text is read back on Linux only");
#else
    // scripts/install-deps installs it on every Debian machine.
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian's poppler-utils) is not installed");
#endif
    // Drawn as lines and text, not as a picture of them.
    QVERIFY2(!bytes.contains("/Subtype /Image"), "the page holds a picture");
    QProcess reader;
    reader.start(pdftotext, {u"-layout"_s, path, u"-"_s});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString &expected :
         {u"Stress below the centre of the footing: q = 100 kPa, B = 10 m"_s, u"qz(kN/m²)"_s,
          TestRegion::inSystemRegion("35.80"), TestRegion::inSystemRegion("69.01"),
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
    QVERIFY(!profile->saveTo(path, false));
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
    QVERIFY(profile->saveTo(aside, true));
    QVERIFY(readAll(aside).startsWith("%PDF-"));
    QVERIFY(readAll(aside).trimmed().endsWith("%%EOF"));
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
QString tableQz(const QString &depth)
{
    return TestRegion::inSystemRegion(QString::number(readmeQz(depth.toDouble()), 'f', 2));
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
    for (QList<Word> &line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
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

    // Rows selected and the plot with the keyboard, then neither.
    profile->activateWindow();
    rows->selectRow(1);
    rows->selectionModel()->select(rows->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus();
    QVERIFY(view->hasFocus());
    QVERIFY(profile->saveTo(folder.filePath(u"selected.png"_s), false));
    rows->clearSelection();
    rows->setFocus();
    QVERIFY(rows->hasFocus());
    QVERIFY(profile->saveTo(folder.filePath(u"plain.png"_s), false));
    QImage image;
    QVERIFY(image.load(folder.filePath(u"plain.png"_s), "PNG"));
    QImage selected;
    QVERIFY(selected.load(folder.filePath(u"selected.png"_s), "PNG"));
    QCOMPARE(selected, image);

    // 2 × 96 dots per inch: 7559.06 dots per metre.
    QVERIFY2(std::abs(image.dotsPerMeterX() - 7559) <= 1 &&
                 std::abs(image.dotsPerMeterY() - 7559) <= 1,
             qPrintable(u"%1 × %2"_s.arg(image.dotsPerMeterX()).arg(image.dotsPerMeterY())));
    // The plot at the top left, twice the view's size: its background where
    // a menu bar would be, and z = 80 m on Dravik's curve (below the labelled
    // points) where the view has it.
    const QPalette palette = view->palette();
    QCOMPARE(image.pixel(2, 2), palette.color(QPalette::Base).rgb());
    QVERIFY(colourNear(image, view->mapping().pixel(readmeQz(80), 80) * 2,
                       ProfileDrawing::methodColour(palette), 2, 2));
    QVERIFY(image.width() > 2 * view->width());

    // Right of the plot, the table: a band of text for the header and for
    // each row, told apart by the background between them.
    const QRgb text = palette.color(QPalette::Text).rgb();
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 2 * view->width(); x < image.width() && !ink; ++x)
            ink = distance(image.pixel(x, y), text) < 60;
        bands += ink && !inBand;
        inBand = ink;
    }
    QCOMPARE(bands, 1 + 50);
}

// On paper each column is as wide as its widest cell: every word its own, none
// shortened or run into the next; the rows that do not fit go on to the next
// page, under the header again.
void TestProfile::pdfTableOnPages()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
#ifdef Q_OS_WIN
    if (pdftotext.isEmpty())
        QSKIP("no pdftotext for Windows here, so the pages are read back on Linux only");
#else
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian's poppler-utils) is not installed");
#endif
    const QStringList depths = fiftyDepths();
    run(depths);
    const QString path = QDir(m_dir->path()).filePath(u"table.pdf"_s);
    QVERIFY(openProfile()->saveTo(path, true));
    const QList<QList<Word>> pages = pdfWords(pdftotext, path);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));

    const QStringList header{u"z(m)"_s, u"B/z"_s, u"K"_s, u"qz(kN/m²)"_s, u"Plot"_s};
    QStringList depthsRead;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The table starts at its header's first word.
        double left = -1;
        for (const Word &word : pages[p]) {
            if (word.text == header[0])
                left = word.box.left();
        }
        QVERIFY2(left >= 0, qPrintable(u"no header on page %1"_s.arg(p + 1)));
        const QList<QList<Word>> lines = linesFrom(pages[p], left);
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
            // qz is the fourth cell; the plot's note follows it.
            QVERIFY2(texts.size() >= 4 && texts[3] == tableQz(depth),
                     qPrintable(texts.join(u" | ")));
        }
        if (p == 0)
            QVERIFY2(depthsRead.size() < depths.size(), "all rows fit on the first page");
    }
    QStringList expected;
    for (const QString &depth : depths)
        expected << TestRegion::inSystemRegion(depth);
    QCOMPARE(depthsRead, expected);
}

void TestProfile::keyboardAndReaders()
{
    run({"5", "10"});
    frmProfile *profile = openProfile();
    auto *view = profile->findChild<ProfileView *>();
    QTableWidget *rows = table();
    profile->activateWindow();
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

// z = 10 m: 35.80 on Dravik's curve (the README's formula), 33.6 on the
// elastic one (the tables of stresses); z = 15 m, where no run depth is, on
// Dravik's curve.
void TestProfile::curvesAtTheirPixels()
{
    QVERIFY2(ScreenImage::available(), "this test reads the plot back from a real screen");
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
    const ProfilePlot::Mapping mapping = view->mapping();
    const QColor method = ProfileDrawing::methodColour(view->palette());
    const QColor elastic = ProfileDrawing::elasticColour(view->palette());
    const int reach = int(std::ceil(m_ratio));
    QVERIFY(colourNear(shown, onScreen(mapping.pixel(35.80, 10)), method, reach, reach));
    QVERIFY(colourNear(shown, onScreen(mapping.pixel(readmeQz(15), 15)), method, reach, reach));
    // The dashes leave gaps of three pixels a pixel of pen: a dash is within
    // a gap and a half either way.
    const int dashes = int(std::ceil(5 * view->look().unit * m_ratio));
    QVERIFY(colourNear(shown, onScreen(mapping.pixel(33.6, 10)), elastic, dashes, dashes));
    // Nowhere near: qz = 80 at z = 30 lies off both curves.
    QVERIFY(!colourNear(shown, onScreen(mapping.pixel(80, 30)), method, reach, reach));
    QVERIFY(!colourNear(shown, onScreen(mapping.pixel(80, 30)), elastic, reach, reach));
}

void TestProfile::pointsLabelsAndShading()
{
    QVERIFY2(ScreenImage::available(), "this test reads the plot back from a real screen");
    openProfile();
    const QImage before = shownPlot();
    run({"5", "10", "20"});
    auto *view = openProfile()->findChild<ProfileView *>();
    const QImage shown = shownPlot();
    const ProfilePlot::Mapping mapping = view->mapping();
    const QColor method = ProfileDrawing::methodColour(view->palette());
    const QColor text = view->palette().color(QPalette::Text);
    for (const double z : {5.0, 10.0, 20.0}) {
        const QPointF point = onScreen(mapping.pixel(readmeQz(z), z));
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
        // Its label, to the right of the point and above its centre: text that
        // was not there before the run.
        const QRect label =
            QRectF(point + QPointF(6, -16) * m_ratio, QSizeF(40, 14) * m_ratio).toAlignedRect();
        QVERIFY(shown.copy(label) != before.copy(label));
        bool ink = false;
        for (int y = label.top(); y <= label.bottom() && !ink; ++y)
            for (int x = label.left(); x <= label.right() && !ink; ++x)
                ink = distance(shown.pixel(x, y), text.rgb()) < 60;
        QVERIFY2(ink, qPrintable(QString::number(z)));
    }

    // The shading starts at 2·B: a pixel above it is the plot's background,
    // one below it the background darkened; both between grid lines, off the curves.
    const QRgb base = view->palette().color(QPalette::Base).rgb();
    const double x = mapping.x(50);
    const QRgb above = shown.pixel(onScreen({x, mapping.y(20) - 4}).toPoint());
    const QRgb below = shown.pixel(onScreen({x, mapping.y(20) + 4}).toPoint());
    QCOMPARE(above, base);
    QVERIFY2(below != base && distance(below, base) < 60, qPrintable(QString::number(below, 16)));
    QCOMPARE(shown.pixel(onScreen({x, mapping.y(17)}).toPoint()), base);
    QCOMPARE(shown.pixel(onScreen({x, mapping.y(23)}).toPoint()), below);
}

// A depth above the base is left out of the plot: it looks as without it.
void TestProfile::negativeDepthNotDrawn()
{
    QVERIFY2(ScreenImage::available(), "this test reads the plot back from a real screen");
    run({"5", "10", "20"});
    const QImage without = shownPlot();
    run({"5", "10", "20", "-5"});
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(table()->item(3, 4)->text(), u"not drawn: z ≤ 0"_s);
    QCOMPARE(shownPlot(), without);
}

void TestProfile::earlyEndKeepsTheLastRun()
{
    QVERIFY2(ScreenImage::available(), "this test reads the plot back from a real screen");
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
    QVERIFY2(ScreenImage::available(), "this test reads the plot back from a real screen");
    const QPalette light = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    openProfile();
    auto *view = openProfile()->findChild<ProfileView *>();
    for (const QPalette &theme : {dark, light}) {
        QApplication::setPalette(theme);
        QCoreApplication::processEvents();
        const QImage shown = shownPlot();
        const ProfilePlot::Mapping mapping = view->mapping();
        QCOMPARE(shown.pixel(onScreen({mapping.x(50), mapping.y(10) + 3}).toPoint()),
                 theme.color(QPalette::Base).rgb());
        const QColor method = ProfileDrawing::methodColour(theme);
        QVERIFY(colourNear(shown, onScreen(mapping.pixel(35.80, 10)), method, 1, 1));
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
    QCOMPARE(ProfileDrawing::axisNumber(value, NumberSymbols::of(QLocale(locale))), shown);
}

QTEST_MAIN(TestProfile)
#include "tst_frmprofile.moc"
