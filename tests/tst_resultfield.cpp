// The result fields as the screen shows them: a result too long for its field
// is shown as '#' signs, one that fits is drawn whole at the right, and the
// line between them is where a line edit would start to scroll the text.
#include "DialogScript.h"
#include "NumberReading_p.h"
#include "ResultField.h"
#include "ScreenImage.h"
#include "TestFiles.h"
#include "TestRegion.h"
#include "WindowFixture.h"
#include "frmIO.h"

#include <QAction>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A plain line edit like `field`, in its place, showing `text`: how a line
// edit draws that text there. The field is hidden meanwhile, as the frame's
// rounded corners let what is behind them show through.
QImage likeTheField(QLineEdit *field, const QString &text, int width)
{
    field->hide();
    const auto showAgain = qScopeGuard([field] { field->show(); });
    QLineEdit plain(field->parentWidget());
    plain.setGeometry(field->geometry().right() + 1 - width, field->y(), width, field->height());
    plain.setFont(field->font());
    plain.setPalette(field->palette());
    plain.setAlignment(field->alignment());
    plain.setReadOnly(field->isReadOnly());
    plain.setFrame(field->hasFrame());
    plain.setTextMargins(field->textMargins());
    plain.setMaxLength(field->maxLength());
    plain.setText(text);
    plain.show();
    plain.raise();
    return ScreenImage::of(&plain);
}

QString signs(int count)
{
    return QString(count, u'#');
}

// The number of '#' signs a plain line edit in the field's place draws as
// the field is drawn now, where one does.
std::optional<int> signsShown(QLineEdit *field, const QImage &shown)
{
    for (int count = 1; count <= 80; ++count) {
        if (likeTheField(field, signs(count), field->width()) == shown)
            return count;
    }
    return std::nullopt;
}

} // namespace

class TestResultField : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void longResultsShownAsSigns_data();
    void longResultsShownAsSigns();
    void resultAtTheEdge_data();
    void resultAtTheEdge();
    void resultsDrawnAtTheRight_data();
    void resultsDrawnAtTheRight();
    void signsFollowTheField_data();
    void signsFollowTheField();

private:
    QLineEdit *field(const char *name) { return m_window->findChild<QLineEdit *>(name); }
    void run(const QString &locale, const QString &z);
    void checkSigns(QLineEdit *shown);
};

void TestResultField::initTestCase()
{
    requireScreenReadBack();
    initLeg();
}

void TestResultField::init()
{
    openWindow(QPoint(0, 0));
    if (QTest::currentTestFailed())
        return;
    // The scale and the font dpi the CTest entry asks for.
    if (const int ratio = qEnvironmentVariableIntValue("DRAVIK_TEST_RATIO"))
        QCOMPARE(m_window->devicePixelRatioF(), qreal(ratio));
    if (const int dpi = qEnvironmentVariableIntValue("DRAVIK_TEST_DPI"))
        QCOMPARE(m_window->logicalDpiY(), dpi);
}

void TestResultField::cleanup()
{
    closeWindow();
}

// One depth, run from the menu.
void TestResultField::run(const QString &locale, const QString &z)
{
    m_window->setLocale(QLocale(locale));
    field("txtz")->setText(z);
    QAction *run = m_window->findChild<QAction *>("mnuRun");
    QVERIFY(run);
    run->trigger();
    QVERIFY(m_script->seen.isEmpty());
}

// The field shows whole '#' signs, as a line edit draws them, over most of
// its width, and none of the digits.
void TestResultField::checkSigns(QLineEdit *shown)
{
    const QImage drawn = ScreenImage::of(shown);
    QVERIFY2(drawn != likeTheField(shown, shown->text(), shown->width()),
             "the field shows its text as a line edit would");
    const std::optional<int> count = signsShown(shown, drawn);
    QVERIFY2(count, qPrintable(u"%1 shows no row of '#' signs as a line edit draws it"_s.arg(
                        shown->objectName())));
    // Whole signs: the same ink as in a field wide enough for them all.
    const qreal ratio = drawn.devicePixelRatio();
    const int inset = int(std::ceil(4 * ratio));
    const auto [first, last] = ScreenImage::inkColumns(drawn, inset);
    const QImage roomy = likeTheField(shown, signs(*count), shown->width() + 200);
    const auto [roomyFirst, roomyLast] = ScreenImage::inkColumns(roomy, inset);
    QCOMPARE(last - first, roomyLast - roomyFirst);
    // Most of the width: there is no room for two signs more.
    const int sign = int(std::ceil(QFontMetricsF(shown->font()).horizontalAdvance(u'#') * ratio));
    QVERIFY2(drawn.width() - 2 * inset - (last - first + 1) < 2 * sign,
             qPrintable(u"%1 signs over %2 of %3 pixels"_s.arg(*count)
                            .arg(last - first + 1)
                            .arg(drawn.width())));
}

void TestResultField::longResultsShownAsSigns_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("z");
    QTest::addColumn<double>("K");
    QTest::addColumn<double>("qz");
    QTest::addColumn<bool>("fits");

    QTest::newRow("C, fits") << u"C"_s << u"10"_s << 0.36 << 36.0 << true;
    QTest::newRow("C") << u"C"_s << u"-0.5"_s << -2645688.25 << -264568825.0 << false;
    QTest::newRow("ar_EG") << u"ar_EG"_s << u"-0.5"_s << -2645688.25 << -264568825.0 << false;
    QTest::newRow("fa_IR") << u"fa_IR"_s << u"-0.5"_s << -2645688.25 << -264568825.0 << false;
}

// A result too long for its field is not drawn cut, as if it were a smaller
// number: the field shows '#' signs, while its text and tooltip are the value.
void TestResultField::longResultsShownAsSigns()
{
    QFETCH(QString, locale);
    QFETCH(QString, z);
    QFETCH(double, K);
    QFETCH(double, qz);
    QFETCH(bool, fits);

    run(locale, z);
    for (const auto &[name, value] : {std::pair{"txtK", K}, std::pair{"txtqz", qz}}) {
        auto *shown = field(name);
        QVERIFY(shown);
        QCOMPARE(readNumber(shown->text(), NumberSymbols::of(QLocale(locale))), value);
        QCOMPARE(shown->toolTip(), shown->text());
        if (fits)
            QCOMPARE(ScreenImage::of(shown), likeTheField(shown, shown->text(), shown->width()));
        else
            checkSigns(shown);
    }
}

// Where a line edit starts to scroll a result, the field turns to signs: at
// the narrowest width at which a line edit draws the result unscrolled, the
// field draws it so too; a pixel narrower, it shows signs.
void TestResultField::resultAtTheEdge_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("narrower");

    QTest::newRow("K just fits") << u"txtK"_s << 0;
    QTest::newRow("K a pixel too wide") << u"txtK"_s << 1;
    QTest::newRow("qz just fits") << u"txtqz"_s << 0;
    QTest::newRow("qz a pixel too wide") << u"txtqz"_s << 1;
}

void TestResultField::resultAtTheEdge()
{
    QFETCH(QString, field);
    QFETCH(int, narrower);

    run(u"C"_s, u"-0.5"_s);
    auto *shown = this->field(qPrintable(field));
    QVERIFY(shown);
    const QString text = shown->text();

    // A line edit scrolls a text too long for it so that its end stays in
    // sight: the text then sits a pixel further right than where it fits.
    const qreal ratio = ScreenImage::of(shown).devicePixelRatio();
    const int inset = int(std::ceil(4 * ratio));
    auto rightEdge = [&](int width) {
        const QImage image = likeTheField(shown, text, width);
        return image.width() - ScreenImage::inkColumns(image, inset).second;
    };
    const int roomy = QFontMetrics(shown->font()).horizontalAdvance(text) + 40;
    const int unscrolled = rightEdge(roomy);
    int edge = roomy;
    while (edge > roomy - 60 && rightEdge(edge - 1) == unscrolled)
        --edge;
    QVERIFY2(edge > roomy - 60 && rightEdge(edge - 1) != unscrolled,
             "a line edit never scrolled the result: the edge was not found");

    // Wider to the left, as the field stands at the right of its frame.
    const QRect place = shown->geometry();
    shown->setGeometry(place.right() + 1 - (edge - narrower), place.y(), edge - narrower,
                       place.height());
    QCOMPARE(static_cast<ResultField *>(shown)->textFits(), narrower == 0);
    if (narrower == 0)
        QCOMPARE(ScreenImage::of(shown), likeTheField(shown, text, shown->width()));
    else
        checkSigns(shown);
}

// A result sits at the right of its field in every region, whichever way its
// text runs: a negative Arabic result starts with a right-to-left mark.
void TestResultField::resultsDrawnAtTheRight_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("z");

    QTest::newRow("C, negative") << u"C"_s << u"30"_s;
    QTest::newRow("ar_EG, positive") << u"ar_EG"_s << u"10"_s;
    QTest::newRow("ar_EG, negative") << u"ar_EG"_s << u"30"_s;
    QTest::newRow("fa_IR, negative") << u"fa_IR"_s << u"30"_s;
    QTest::newRow("he_IL, negative") << u"he_IL"_s << u"30"_s;
}

void TestResultField::resultsDrawnAtTheRight()
{
    QFETCH(QString, locale);
    QFETCH(QString, z);

    run(locale, z);
    for (const char *name : {"txtK", "txtqz"}) {
        const QImage image = ScreenImage::of(field(name));
        const qreal ratio = image.devicePixelRatio();
        const auto [first, last] = ScreenImage::inkColumns(image, int(std::ceil(4 * ratio)));
        QVERIFY2(first >= 0, qPrintable(u"%1 shows nothing"_s.arg(QLatin1String(name))));
        const int leftGap = int(first / ratio);
        const int rightGap = int((image.width() - 1 - last) / ratio);
        QVERIFY2(rightGap < leftGap && rightGap < 12,
                 qPrintable(u"%1 \"%2\": %3 px free at the left, %4 at the right"_s
                                .arg(QLatin1String(name), field(name)->text())
                                .arg(leftGap)
                                .arg(rightGap)));
    }
}

// The signs stand where a line edit would put a text of theirs, whichever
// way the field is aligned, and in the colours it would give it.
void TestResultField::signsFollowTheField_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("coloured");

    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("centre") << int(Qt::AlignHCenter | Qt::AlignVCenter) << false;
    QTest::newRow("right, top") << int(Qt::AlignRight | Qt::AlignTop) << false;
    QTest::newRow("right, bottom") << int(Qt::AlignRight | Qt::AlignBottom) << false;
    // Text of its own colour, apart from the window's text.
    QTest::newRow("coloured text") << right << true;
}

void TestResultField::signsFollowTheField()
{
    QFETCH(int, alignment);
    QFETCH(bool, coloured);

    run(u"C"_s, u"-0.5"_s);
    auto *shown = field("txtK");
    QVERIFY(shown);
    shown->setAlignment(Qt::Alignment(alignment));
    if (coloured) {
        QPalette palette = shown->palette();
        palette.setColor(QPalette::Text, Qt::darkBlue);
        palette.setColor(QPalette::Base, Qt::yellow);
        QVERIFY(palette.color(QPalette::Text) != palette.color(QPalette::WindowText));
        shown->setPalette(palette);
    }
    checkSigns(shown);
}

QTEST_MAIN(TestResultField)
#include "tst_resultfield.moc"
