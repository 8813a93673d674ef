// Where the Stress Profile window opens, without a widget: on the screens
// people use, the main window where they meet it, after a run of thirteen
// depths. The main window and its fields are those of the design at 96 dpi
// as Xvfb shows them (no window manager, so a frame is the window), the
// profile's least frame size that of its thirteen-row table.
#include "WindowPlacement.h"

#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The main window: 705 × 385 pixels of design and a 19-pixel menu bar.
constexpr QSize MainSize(705, 404);
// The profile's least frame size, and the space kept apart: 120 twips.
constexpr QSize Least(652, 291);
constexpr int Gap = 8;

// Each field with its label, from the frame's corner: the four inputs 40
// pixels apart from 43 down, K and qz from 227; each 329 × 26 from x = 24.
QList<QRect> inputsOf(QPoint main)
{
    QList<QRect> rows;
    for (int i = 0; i < 4; ++i)
        rows << QRect(main + QPoint(24, 43 + 40 * i), QSize(329, 26));
    return rows;
}

QList<QRect> resultsOf(QPoint main)
{
    return {QRect(main + QPoint(24, 227), QSize(329, 26)),
            QRect(main + QPoint(24, 267), QSize(329, 26))};
}

qint64 covered(const QRect &window, const QList<QRect> &rects)
{
    qint64 sum = 0;
    for (const QRect &r : rects)
        if (const QRect both = window & r; !both.isEmpty())
            sum += qint64(both.width()) * both.height();
    return sum;
}

// Every place of the least size in the area, pixel by pixel: the least that
// one covers of `rects`, and of `then` among those that cover least of `rects`.
std::pair<qint64, qint64> leastCovered(const QRect &area, const QList<QRect> &rects,
                                       const QList<QRect> &then)
{
    std::pair<qint64, qint64> least{-1, -1};
    for (int y = area.top(); y + Least.height() <= area.y() + area.height(); ++y) {
        for (int x = area.left(); x + Least.width() <= area.x() + area.width(); ++x) {
            const QRect window(QPoint(x, y), Least);
            const std::pair<qint64, qint64> here{covered(window, rects), covered(window, then)};
            if (least.first < 0 || here < least)
                least = here;
        }
    }
    return least;
}

QString text(const QRect &r)
{
    return u"%1,%2 %3×%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void onCommonScreens_data();
    void onCommonScreens();
};

void TestWindowPlacement::onCommonScreens_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("main");
    QTest::addColumn<QRect>("placed");

    // Centred as the program opens it (the area's centre less the window's,
    // QRect's centre rounding down), or moved to the left or the right edge.
    const auto centredX = [](const QRect &a) { return a.x() + (a.width() - 1) / 2 - 352; };
    const auto centredY = [](const QRect &a) { return a.y() + (a.height() - 1) / 2 - 201; };
    const auto rows = [&](const char *name, const QRect &a, const QRect &centred,
                          const QRect &atLeft, const QRect &atRight) {
        const int y = centredY(a);
        QTest::addRow("%s, centred", name) << a << QPoint(centredX(a), y) << centred;
        QTest::addRow("%s, at the left edge", name) << a << QPoint(a.x(), y) << atLeft;
        QTest::addRow("%s, at the right edge", name)
            << a << QPoint(a.x() + a.width() - MainSize.width(), y) << atRight;
    };

    // 1024 × 768: the main window at 159..863 × 182..585, its fields at
    // x 183..511, y 225..474. A 652-wide profile fits nowhere beside it
    // (152 and 151 pixels) nor beside the fields (512 pixels on the right),
    // so it goes below them: from y 475, 293 high, touching qz's lower edge
    // as the least height needs; at x 372 it covers 500 columns of the main
    // window and its gap, at x 0 501.
    // Moved left, the fields end at 352: from 361, 8 pixels on, 663 are free
    // for its 652 at full height (537 = 768 · 7/10); x 372 covers least of
    // the main window, and y 0 and 231 as little of it (363 rows): 231 is
    // nearer its top.
    // Moved right (319..1023, fields 343..671): below the fields again, at
    // x 0, which covers 341 columns of the main window where x 372 covers 652.
    rows("1024×768", QRect(0, 0, 1024, 768), QRect(372, 475, 652, 293), QRect(372, 231, 652, 537),
         QRect(0, 475, 652, 293));
    // 1366 × 768: centred at 330..1034, 323 and 322 pixels beside; right of
    // the fields and their gap (691) are 675 pixels, under the 751 of 11/20;
    // y 231 as for 1024 × 768. At an edge 653 pixels beside: all of them.
    rows("1366×768", QRect(0, 0, 1366, 768), QRect(691, 231, 675, 537), QRect(713, 182, 653, 537),
         QRect(0, 182, 653, 537));
    // 1920 × 1080: centred at 607..1311, 600 and 599 pixels beside. Right of
    // the fields' gap (968) 952 pixels at full height (756) beat 1056 above
    // (373 high) or below (441 high) them; every y covers all 420 rows of the
    // main window and its gap, and 324 is nearest its top, 338. At an edge
    // 1207 pixels beside: 11/20 of the width, 1056.
    const QRect fullHd(968, 324, 952, 756);
    rows("1920×1080", QRect(0, 0, 1920, 1080), fullHd, QRect(713, 324, 1056, 756),
         QRect(151, 324, 1056, 756));
    // 2560 × 1440: centred at 927..1631, 920 pixels on the right; at an edge
    // 1847, more than 11/20 of the width, 1408. Its top at 518 is kept within
    // the area: 1440 - 1008 = 432.
    rows("2560×1440", QRect(0, 0, 2560, 1440), QRect(1640, 432, 920, 1008),
         QRect(713, 432, 1408, 1008), QRect(439, 432, 1408, 1008));
    // 3840 × 2160 at a pixel ratio of 2: 1920 × 1080 logical pixels.
    rows("3840×2160 at scale 2", QRect(0, 0, 1920, 1080), fullHd, QRect(713, 324, 1056, 756),
         QRect(151, 324, 1056, 756));
    // A 1024 × 768 screen right of a 1920-pixel one: as the first, 1920 on.
    rows("1024×768 beside 1920", QRect(1920, 0, 1024, 768), QRect(2292, 475, 652, 293),
         QRect(2292, 231, 652, 537), QRect(1920, 475, 652, 293));
}

void TestWindowPlacement::onCommonScreens()
{
    QFETCH(QRect, area);
    QFETCH(QPoint, main);
    QFETCH(QRect, placed);
    const QRect mainFrame(main, MainSize);
    const QList<QRect> results = resultsOf(main);
    const QList<QRect> fields = inputsOf(main) + results;
    QVERIFY(area.contains(mainFrame));

    WindowPlacement::Room room;
    room.available = area;
    room.main = mainFrame;
    room.fields = fields;
    room.results = results;
    room.least = Least;
    room.gap = Gap;
    const QRect got = WindowPlacement::place(room);
    const QString seen = u"main %1, profile %2"_s.arg(text(mainFrame), text(got));
    QVERIFY2(area.contains(got), qPrintable(seen));
    QVERIFY2(got.width() >= Least.width() && got.height() >= Least.height(), qPrintable(seen));

    // The room on either side, and the share of the screen a window takes.
    const int right = area.x() + area.width() - (mainFrame.x() + mainFrame.width() + Gap);
    const int left = mainFrame.x() - Gap - area.x();
    const int share = std::max(area.width() * 11 / 20, Least.width());
    if (std::max(right, left) >= Least.width()) {
        QVERIFY2(!got.intersects(mainFrame), qPrintable(seen));
        const int room = right >= Least.width() ? right : left;
        QCOMPARE(got.width(), std::min(room, share));
        QCOMPARE(got.height(), area.height() * 7 / 10);
        if (right >= Least.width())
            QCOMPARE(got.left(), mainFrame.right() + 1 + Gap);
        else
            QCOMPARE(got.right(), mainFrame.left() - 1 - Gap);
    } else {
        // Clear of the results where any place of its least size is, and
        // then over as little of the fields as any.
        const auto [results0, fields0] = leastCovered(area, results, fields);
        QCOMPARE(results0, 0);
        QVERIFY2(!got.intersects(results[0]) && !got.intersects(results[1]), qPrintable(seen));
        QCOMPARE(covered(got, fields), fields0);
    }
    QCOMPARE(got, placed);
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
