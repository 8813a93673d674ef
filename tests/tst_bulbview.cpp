// The pressure bulb page: its section at one scale both ways, its labels
// apart, what a screen reader is told in each region, the isobars worked out
// only when shown; and, on a real screen, the isobars where the elastic
// solution puts them, read back from the display server.
#include "BulbPicture.h"
#include "BulbView.h"
#include "DepthTable.h"
#include "LeaderGeometry.h"
#include "Oracles.h"
#include "PlotOnScreen.h"
#include "RunLabelChecks.h"
#include "ScreenColours.h"
#include "ScreenImage.h"
#include "TestRegion.h"
#include "WindowFixture.h"

#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// qz/q at (x, z) in the section through the centre of the B x B square,
// parallel to a side: two halves of B/2 either side of the section, each
// the rectangle to the far edge with, or without, the one to the near edge.
double share(double B, double x, double z)
{
    x = std::abs(x);
    const double half = B / 2;
    const double farSide = Oracles::newmarkCorner((half + x) / z, half / z);
    const double nearSide = Oracles::newmarkCorner(std::abs(half - x) / z, half / z);
    return 2 * (x <= half ? farSide + nearSide : farSide - nearSide);
}

// The depth under the centre where qz/q falls to `value`, by halving.
double centreDepth(double B, double value)
{
    double shallow = 1e-6 * B, deep = 20 * B;
    for (int i = 0; i < 200; ++i) {
        const double mid = (shallow + deep) / 2;
        (share(B, 0, mid) > value ? shallow : deep) = mid;
    }
    return (shallow + deep) / 2;
}

// Where qz/q falls to `value` across at depth z (0 where it is below it at
// the centre), by halving outwards.
double across(double B, double value, double z)
{
    if (share(B, 0, z) < value)
        return 0;
    double inner = 0, outer = 3 * B;
    for (int i = 0; i < 100; ++i) {
        const double mid = (inner + outer) / 2;
        (share(B, mid, z) > value ? inner : outer) = mid;
    }
    return (inner + outer) / 2;
}

// The isobar's widest half-width and its depth: scanned, then narrowed.
std::pair<double, double> widest(double B, double value)
{
    const double bottom = centreDepth(B, value);
    double bestZ = 0, best = -1;
    for (int i = 1; i < 400; ++i) {
        const double z = bottom * i / 400;
        if (const double x = across(B, value, z); x > best) {
            best = x;
            bestZ = z;
        }
    }
    double low = bestZ - bottom / 400, high = bestZ + bottom / 400;
    for (int i = 0; i < 80; ++i) {
        const double a = low + (high - low) / 3, b = high - (high - low) / 3;
        (across(B, value, a) < across(B, value, b) ? low : high) = (a + b) / 2;
    }
    return {across(B, value, (low + high) / 2), (low + high) / 2};
}

// A finished run of these depths (in metres, Latin digits) with q = 100 and B.
FinishedRun runOf(const QStringList &depths, double B = 10)
{
    const NumberSymbols latin = NumberSymbols::of(QLocale::c());
    const QString bText = QString::number(B);
    const DepthTable table = tableOfRun(depths, u"100"_s, bText, latin);
    return finishedRunOf(table, int(depths.size()), u"100"_s, bText, latin);
}

} // namespace

class TestBulbView : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sectionAndFrame_data();
    void sectionAndFrame();
    void labelsApart_data();
    void labelsApart();
    void crowdedLeadersApart_data();
    void crowdedLeadersApart();
    void describesTheIsobars_data();
    void describesTheIsobars();
    void workedOutWhenShown();

    // On a real screen.
    void isobarsOnScreen_data();
    void isobarsOnScreen();

private:
    // A view of `run` shown as a window of `size` logical pixels.
    std::unique_ptr<BulbView> shown(const FinishedRun &run, QSize size);
};

void TestBulbView::initTestCase()
{
    initLeg();
}

std::unique_ptr<BulbView> TestBulbView::shown(const FinishedRun &run, QSize size)
{
    auto view = std::make_unique<BulbView>();
    view->setRun(run);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

// The section reaches 1.5·B either side and 3·B down, or down to the
// deepest drawn depth up to 10·B; its frame has one scale both ways,
// whichever of width and height limits it.
void TestBulbView::sectionAndFrame_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<double>("B");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("halfWidth");
    QTest::addColumn<double>("depth");

    QTest::newRow("no run") << QStringList() << 10.0 << QSize(600, 500) << 15.0 << 30.0;
    QTest::newRow("shallow run") << QStringList{"5", "10", "20"} << 10.0 << QSize(900, 400) << 15.0
                                 << 30.0;
    QTest::newRow("deeper than 3B")
        << QStringList{"5", "45"} << 10.0 << QSize(500, 900) << 15.0 << 45.0;
    // 150 m is below 10·B and off the plot: the section stops at 100 m.
    QTest::newRow("below 10B") << QStringList{"20", "150"} << 10.0 << QSize(600, 700) << 15.0
                               << 30.0;
    QTest::newRow("down to 10B") << QStringList{"100"} << 10.0 << QSize(400, 1000) << 15.0 << 100.0;
    QTest::newRow("B = 2") << QStringList{"9"} << 2.0 << QSize(700, 600) << 3.0 << 9.0;
    QTest::newRow("wide and low") << QStringList() << 10.0 << QSize(1400, 300) << 15.0 << 30.0;
}

void TestBulbView::sectionAndFrame()
{
    QFETCH(QStringList, depths);
    QFETCH(double, B);
    QFETCH(QSize, size);
    QFETCH(double, halfWidth);
    QFETCH(double, depth);

    const FinishedRun run = runOf(depths, B);
    BulbView view;
    view.setRun(run);
    view.resize(size);
    const BulbPicture::Section &section = view.section();
    QCOMPARE(section.B, B);
    QCOMPARE(section.halfWidth, halfWidth);
    QCOMPARE(section.depth, depth);

    const PlotLook look = view.look();
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    const auto picture = view.pictureIn(bounds, look);
    const QRectF &rect = picture->frame().rect;
    QVERIFY2(bounds.contains(rect), qPrintable(u"frame %1,%2 %3x%4 outside the view"_s.arg(rect.x())
                                                   .arg(rect.y())
                                                   .arg(rect.width())
                                                   .arg(rect.height())));
    // Edges on whole device pixels: each side within a device pixel of the
    // one scale, so the scales across and down within the sum of both.
    const double pixel = 1 / view.devicePixelRatioF();
    const double across = rect.width() / (2 * halfWidth);
    const double down = rect.height() / depth;
    QVERIFY2(std::abs(across - down) <= 1.01 * pixel * (1 / (2 * halfWidth) + 1 / depth),
             qPrintable(u"%1 pixels a metre across, %2 down"_s.arg(across).arg(down)));
    QVERIFY(std::abs(picture->pixelsPerMetre() - across) * 2 * halfWidth <= 1.01 * pixel);
    // The section's edges and centre where the mapping puts them.
    QVERIFY(std::abs(picture->pixel(-halfWidth, 0).x() - rect.left()) <= pixel);
    QVERIFY(std::abs(picture->pixel(halfWidth, depth).x() - rect.right()) <= pixel);
    QVERIFY(std::abs(picture->pixel(0, depth).y() - rect.bottom()) <= pixel);
    QCOMPARE(picture->pixel(0, 0).y(), rect.top());
    // It fills the room one way: at least half of the view's width or of
    // the height below the title and numbers.
    QVERIFY2(rect.width() >= 0.5 * size.width() || rect.height() >= 0.5 * size.height(),
             qPrintable(u"frame only %1 x %2"_s.arg(rect.width()).arg(rect.height())));
}

// Every isobar's value on its line, no label over another, a disc or
// outside the frame, right to left too.
void TestBulbView::labelsApart_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("runLabels"); // at most, the shallowest and deepest among them

    QTest::newRow("no run") << QStringList() << QSize(640, 560) << 0;
    QTest::newRow("three depths") << QStringList{"5", "10", "20"} << QSize(640, 560) << 3;
    QTest::newRow("crowded") << QStringList{"1",  "2",  "3",  "4",  "5",  "6", "8",
                                            "10", "12", "15", "20", "25", "30"}
                             << QSize(640, 560) << 13;
    QTest::newRow("deep and narrow") << QStringList{"2", "7", "50"} << QSize(420, 700) << 3;
    // The page on a 1024 × 768 screen, where the lines crowd by the footing.
    QTest::newRow("small page") << QStringList{"5", "10", "20"} << QSize(320, 470) << 3;
    QTest::newRow("small page, crowded")
        << QStringList{"1", "2", "3", "4", "5", "6", "8", "10", "12", "15", "20", "25", "30"}
        << QSize(320, 470) << 13;
}

void TestBulbView::labelsApart()
{
    QFETCH(QStringList, depths);
    QFETCH(QSize, size);
    QFETCH(int, runLabels);

    const FinishedRun run = runOf(depths);
    BulbView view;
    view.setRun(run);
    const PlotLook look = view.look();
    // Sizes in 96-dpi pixels: with larger fonts the page grows with them, as
    // its least size does.
    const double unit = view.logicalDpiY() / 96.0;
    const QRectF bounds(QPointF(0, 0), QSizeF(size) * unit);
    const bool mirrored = look.direction == Qt::RightToLeft;
    const auto picture = view.pictureIn(bounds, look);
    // Right to left the picture is mirrored: the frame with it.
    QRectF rect = picture->frame().rect;
    if (mirrored)
        rect.moveLeft(bounds.width() - rect.right());
    const auto isobars = picture->isobarLabels();
    const auto labels = picture->labels();
    // Where not all fit at the page's font, the plot labels fewer, each by
    // its own point.
    QVERIFY2(int(labels.size()) <= runLabels && int(labels.size()) >= std::min(runLabels, 1),
             qPrintable(u"%1 labels of %2"_s.arg(labels.size()).arg(runLabels)));
    const QStringList apart =
        RunLabelChecks::faults(labels, picture->points(), {}, view.font(), &view, runLabels > 0);
    QVERIFY2(apart.isEmpty(), qPrintable(apart.join(u"; "_s)));
    QCOMPARE(int(isobars.size()), 9);
    // The run's discs on the centre line at their depths, 4 pixels of a
    // 96-dpi screen round; the drawing's points where they are.
    const double radius = 4 * unit;
    std::vector<QPointF> points;
    for (const QString &depth : depths)
        points.emplace_back(rect.center().x(),
                            rect.top() + depth.toDouble() * picture->pixelsPerMetre());
    const auto drawn = picture->points();
    QCOMPARE(drawn.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF off = drawn[i].centre - points[i];
        QVERIFY2(
            std::hypot(off.x(), off.y()) <= 0.5,
            qPrintable(u"the point at %1 m is %2, %3 pixels off"_s.arg(depths[i]).arg(off.x()).arg(
                off.y())));
    }

    const auto overADisc = [&](const QRectF &box) {
        return std::any_of(points.begin(), points.end(), [&](QPointF point) {
            return QRectF(point - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius))
                .intersects(box);
        });
    };

    std::vector<QRectF> boxes;
    for (const auto &label : labels) {
        QVERIFY2(rect.contains(label.box), qPrintable(label.text));
        QVERIFY2(!overADisc(label.box), qPrintable(label.text + u" over a disc"_s));
        boxes.push_back(label.box);
    }
    for (const BulbPicture::IsobarLabel &label : isobars) {
        const QString name = u"isobar %1"_s.arg(label.value);
        QVERIFY2(!label.box.isEmpty(), qPrintable(name + u" has no label"_s));
        QVERIFY2(rect.contains(label.box), qPrintable(name + u" outside the frame"_s));
        // In the region's digits and decimal sign, as the view's region is the system's.
        QCOMPARE(label.text, TestRegion::inSystemRegion(QString::number(label.value, 'f', 1)));
        // On its line: qz/q at the box's centre, read in metres from the
        // frame, is the isobar's value within a pixel of the line; or, where
        // the lines crowd, just beside it: the line a disc's width from the
        // middle of the box's left or right side.
        const auto offLine = [&](QPointF c) {
            const double x = (mirrored ? rect.center().x() - c.x() : c.x() - rect.center().x()) /
                             picture->pixelsPerMetre();
            const double z = (c.y() - rect.top()) / picture->pixelsPerMetre();
            const double h = 1e-4;
            const double gradient = std::hypot(share(10, x + h, z) - share(10, x - h, z),
                                               share(10, x, z + h) - share(10, x, z - h)) /
                                    (2 * h);
            return std::abs(share(10, x, z) - label.value) / gradient * picture->pixelsPerMetre();
        };
        const QRectF &box = label.box;
        const double on = offLine(box.center());
        const double beside = std::min(offLine(QPointF(box.left(), box.center().y())),
                                       offLine(QPointF(box.right(), box.center().y())));
        QVERIFY2(on <= 1.5 || beside <= radius + 4,
                 qPrintable(name + u" %1 pixels off its line, %2 beside it"_s.arg(on).arg(beside)));
        QVERIFY2(!overADisc(label.box), qPrintable(name + u" over a disc"_s));
        boxes.push_back(label.box);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].intersects(boxes[j]),
                     qPrintable(u"labels %1 and %2 overlap"_s.arg(i).arg(j)));
}

// Each isobar's depth under the centre and its widest half-width, as the
// elastic solution gives them, in the region's digits and signs.
// Where the run's depths crowd the centre line, the labels that fit at the
// page's font, the shallowest and the deepest among them, and no leader runs
// under another label or across another leader.
void TestBulbView::crowdedLeadersApart_data()
{
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<QSize>("size");

    QStringList fifty;
    for (int z = 1; z <= 50; ++z)
        fifty << QString::number(z);
    QTest::newRow("fifty depths") << fifty << QSize(640, 560);
    QTest::newRow("fifty depths, window on a 1024 x 768 screen") << fifty << QSize(430, 480);
    QTest::newRow("thirteen depths, small page")
        << QStringList{"1", "2", "3", "4", "5", "6", "8", "10", "12", "15", "20", "25", "30"}
        << QSize(320, 470);
}

void TestBulbView::crowdedLeadersApart()
{
    QFETCH(QStringList, depths);
    QFETCH(QSize, size);

    BulbView view;
    view.setRun(runOf(depths));
    const double unit = view.logicalDpiY() / 96.0;
    const auto picture = view.pictureIn(QRectF(QPointF(0, 0), QSizeF(size) * unit), view.look());
    const std::vector<LabelAt> labels = picture->labels();
    QVERIFY(labels.size() >= 1 && labels.size() <= size_t(depths.size()));
    const QStringList apart =
        RunLabelChecks::faults(labels, picture->points(), {}, view.font(), &view);
    QVERIFY2(apart.isEmpty(), qPrintable(apart.join(u"; "_s)));
    int leaders = 0;
    for (const LabelAt &label : labels) {
        leaders += label.leader.size() > 1;
        for (qsizetype k = 1; k < label.leader.size(); ++k) {
            const QPointF a = label.leader[k - 1], b = label.leader[k];
            for (const LabelAt &other : labels) {
                QVERIFY2(&other == &label || !LeaderGeometry::entersRect(a, b, other.box),
                         qPrintable(u"the leader of %1 under %2"_s.arg(label.text, other.text)));
                for (qsizetype j = 1; &other != &label && j < other.leader.size(); ++j)
                    QVERIFY2(!LeaderGeometry::cross(a, b, other.leader[j - 1], other.leader[j]),
                             qPrintable(
                                 u"the leaders of %1 and %2 cross"_s.arg(label.text, other.text)));
            }
        }
    }
    // Crowded enough that labels stand aside.
    QVERIFY2(leaders > 0, "no label stands aside: the case is not crowded");
}

void TestBulbView::describesTheIsobars_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QChar>("zero");
    QTest::addColumn<QStringList>("depths");

    const QStringList shallow{"5", "10"};
    QTest::newRow("C") << u"C"_s << u"."_s << QChar(u'0') << shallow;
    QTest::newRow("de_DE") << u"de_DE"_s << u","_s << QChar(u'0') << shallow;
    QTest::newRow("ar_EG") << u"ar_EG"_s << u"\u066B"_s << QChar(u'\u0660') << shallow;
    // Rows far apart down a section 10·B deep.
    QTest::newRow("C, 100 m deep") << u"C"_s << u"."_s << QChar(u'0') << QStringList{"100"};
}

void TestBulbView::describesTheIsobars()
{
    QFETCH(QString, region);
    QFETCH(QString, decimal);
    QFETCH(QChar, zero);
    QFETCH(QStringList, depths);

    const QLocale locale(region);
    QCOMPARE(locale.decimalPoint(), decimal);
    auto view = shown(runOf(depths), QSize(600, 520));
    QVERIFY(view);
    view->setLocale(locale);
    QCOMPARE(view->accessibleName(), u"Pressure bulb below the footing"_s);
    const QString said = view->accessibleDescription();
    const QString digit = u"[%1-%2]"_s.arg(zero).arg(QChar(zero.unicode() + 9));
    const QString number = digit + u"+"_s + QRegularExpression::escape(decimal) + digit + u"+"_s;
    const QRegularExpression each(
        u"qz/q = (%1): (%1) m below the centre, (%1) m wide each side"_s.arg(number));
    std::vector<double> values;
    for (auto it = each.globalMatch(said); it.hasNext();) {
        const auto match = it.next();
        const double value = TestRegion::readNumber(match.captured(1), locale).value_or(-1);
        const double depth = TestRegion::readNumber(match.captured(2), locale).value_or(-1);
        const double width = TestRegion::readNumber(match.captured(3), locale).value_or(-1);
        values.push_back(value);
        // Two decimals, as rounded: the solved depth within half a hundredth.
        const double solved = centreDepth(10, value);
        QVERIFY2(std::abs(depth - solved) <= 0.0051,
                 qPrintable(u"qz/q = %1: %2 m said, %3 m solved"_s.arg(value).arg(depth).arg(
                     solved, 0, 'f', 4)));
        // Below 0.5 the isobar is widest well below the base, where the
        // section's points lie on it.
        if (value < 0.45) {
            const double wide = widest(10, value).first;
            QVERIFY2(
                std::abs(width - wide) <= 0.0051,
                qPrintable(u"qz/q = %1: %2 m wide said, %3 m solved"_s.arg(value).arg(width).arg(
                    wide, 0, 'f', 4)));
        }
    }
    QCOMPARE(values, (std::vector<double>{0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1}));
}

// Nothing is worked out until the page is shown; the isobars stay while the
// section stays, and go when a run changes it.
void TestBulbView::workedOutWhenShown()
{
    BulbView view;
    QVERIFY(!view.hasSection());
    view.setRun(runOf({"5", "10"}));
    view.resize(500, 450);
    QVERIFY(!view.hasSection());
    QVERIFY(!view.accessibleDescription().contains(u"below the centre"_s));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.hasSection());
    QVERIFY(view.accessibleDescription().contains(u"below the centre"_s));
    const BulbPicture::Section *first = &view.section();
    // Still within 3·B: the same section.
    view.setRun(runOf({"7", "25"}));
    QCOMPARE(&view.section(), first);
    // Deeper: the section reaches further down, and is traced again.
    view.hide();
    view.setRun(runOf({"42"}));
    QVERIFY(!view.hasSection());
    QCOMPARE(view.section().depth, 42.0);
}

void TestBulbView::isobarsOnScreen_data()
{
    QTest::addColumn<QSize>("size");
    // Whole on a 1920 x 1080 screen at twice the scale.
    QTest::newRow("square") << QSize(500, 480);
    QTest::newRow("wide") << QSize(900, 420);
}

// The frame found on the screen, and the isobars where the elastic solution
// puts them in it: under the centre at their depths, the 0.1 one at its
// widest; nowhere else near.
void TestBulbView::isobarsOnScreen()
{
    QFETCH(QSize, size);
    SKIP_WITHOUT_SCREEN_READ_BACK();
    auto view = shown(FinishedRun{}, size);
    QVERIFY(view);
    const double ratio = view->devicePixelRatioF();
    // A window the screen cuts would show an edge of the screen as the frame's.
    QVERIFY2(view->screen()->geometry().contains(view->geometry()),
             "the page does not fit on its screen");
    if (const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR"); !scale.isEmpty())
        QCOMPARE(ratio, scale.toDouble());
    if (const int dpi = qEnvironmentVariableIntValue("DRAVIK_TEST_DPI"))
        QCOMPARE(view->look().unit, dpi / 96.0);
    const QImage image = ScreenImage::of(view.get());
    QVERIFY(image.width() >= int(size.width() * ratio) - 2);

    // The frame: the only long lines in the text's colour.
    const QColor text = view->palette().color(QPalette::Text);
    const std::vector<double> rows = PlotOnScreen::lines(image, text, true, 0.3);
    const std::vector<double> columns = PlotOnScreen::lines(image, text, false, 0.3);
    QVERIFY2(
        rows.size() == 2 && columns.size() == 2,
        qPrintable(u"%1 long lines across and %2 down, not the frame's 2 and 2"_s.arg(rows.size())
                       .arg(columns.size())));
    const double top = rows[0], bottom = rows[1], left = columns[0], right = columns[1];
    const double ppm = (right - left) / 30;
    QVERIFY2(std::abs((bottom - top) / 30 - ppm) * 30 <= 2,
             qPrintable(u"%1 pixels a metre across, %2 down"_s.arg(ppm).arg((bottom - top) / 30)));
    // The section's x = 0 in the middle; right to left its x grows leftwards.
    const double sign = view->isRightToLeft() ? -1 : 1;
    const auto at = [&](double x, double z) {
        return QPointF((left + right) / 2 + sign * x * ppm, top + z * ppm);
    };
    // How much of the isobars' colour a pixel shows over the background, by
    // how much redder than green it is: a one-pixel line shared by two
    // pixels shows half in each, the grey centre line and black text none.
    const QColor isobar = ScreenColours::elastic(view->palette());
    const QColor base = view->palette().color(QPalette::Base);
    const auto redness = [](QRgb c) { return qRed(c) - qGreen(c); };
    const auto isobarShare = [&](QRgb c) {
        return double(redness(c) - redness(base.rgb())) /
               (redness(isobar.rgb()) - redness(base.rgb()));
    };
    const int reach = int(std::ceil(ratio)) + 1;
    const auto strongest = [&](QPointF p) {
        double most = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint q(int(std::floor(p.x())) + dx, int(std::floor(p.y())) + dy);
                if (image.rect().contains(q))
                    most = std::max(most, isobarShare(image.pixel(q)));
            }
        return most;
    };
    const auto colourNear = [&](QPointF p) { return strongest(p) >= 0.4; };
    const auto noColourNear = [&](QPointF p) { return strongest(p) < 0.1; };
    for (const double value : {0.1, 0.5}) {
        const double z = centreDepth(10, value);
        QVERIFY2(colourNear(at(0, z)),
                 qPrintable(u"no isobar %1 under the centre at z = %2 m"_s.arg(value).arg(z)));
    }
    // The labels stand on the section's right half: its left is clear.
    const auto [wide, wideZ] = widest(10, 0.1);
    QVERIFY2(colourNear(at(-wide, wideZ)),
             qPrintable(u"no isobar 0.1 at its widest, %1 m at z = %2 m"_s.arg(wide).arg(wideZ)));
    // Between the 0.2 and 0.1 isobars under the centre, and far out below.
    const double between = (centreDepth(10, 0.2) + centreDepth(10, 0.1)) / 2;
    QVERIFY(noColourNear(at(0, between)));
    QVERIFY(noColourNear(at(-wide - 2, wideZ)));
    QVERIFY(noColourNear(at(-12, 25)));

    // The legend, under the frame or beside it, names the isobars by a
    // stretch of their line: the isobars end on the frame, so nothing else
    // outside it is theirs.
    const QRectF inside = QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-2, -2, 2, 2);
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const bool share =
                !inside.contains(QPointF(x, y)) && isobarShare(image.pixel(x, y)) >= 0.4;
            run = share ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    QVERIFY2(longest >= 20 * ratio,
             qPrintable(
                 u"the longest isobar-coloured stretch outside the frame is %1 px"_s.arg(longest)));
}

QTEST_MAIN(TestBulbView)
#include "tst_bulbview.moc"
