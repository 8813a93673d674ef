// The pictures built into the program, apart from the window: the schematic
// at any pixel ratio, raw pixels at any address, and the drawing itself.
#include "Pictures.h"

#include <QSet>
#include <QTest>
#include <cmath>

namespace {

int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void schematicAtAnyRatio_data();
    void schematicAtAnyRatio();
    void pixelsAtAnyAddress();
    void labelsClearOfTheCircle();
};

// Drawn at 1x and 2x; any other ratio is scaled smoothly from the nearer
// drawing, so it gains in-between colours instead of jagged edges.
void TestPictures::schematicAtAnyRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("scaled");

    QTest::newRow("1x") << 1.0 << Pictures::SchematicSize << false;
    QTest::newRow("1.25x") << 1.25 << QSize(395, 486) << true;
    QTest::newRow("1.5x") << 1.5 << QSize(474, 584) << true;
    QTest::newRow("2x") << 2.0 << QSize(632, 778) << false;
    QTest::newRow("3x") << 3.0 << QSize(948, 1167) << true;
}

void TestPictures::schematicAtAnyRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(bool, scaled);

    const QPixmap picture = Pictures::schematic(ratio, ratio);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.deviceIndependentSize().toSize(), Pictures::SchematicSize);
    if (scaled) {
        const QPixmap source = Pictures::schematic(2.0, 2.0);
        QVERIFY2(colourCount(picture.toImage()) > colourCount(source.toImage()),
                 "scaled without smoothing");
    }
}

// Raw pixels read the same wherever they lie in memory, on a 4-byte
// boundary or not.
void TestPictures::pixelsAtAnyAddress()
{
    const quint32 pixels[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    alignas(4) uchar bytes[sizeof pixels + 4];
    for (const int offset : {0, 1, 2, 3}) {
        std::memcpy(bytes + offset, pixels, sizeof pixels);
        const QImage image = Pictures::imageOfPixels(bytes + offset, QSize(2, 2),
                                                     QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.pixel(0, 0), QRgb(pixels[0]));
        QCOMPARE(image.pixel(1, 0), QRgb(pixels[1]));
        QCOMPARE(image.pixel(0, 1), QRgb(pixels[2]));
        QCOMPARE(image.pixel(1, 1), QRgb(pixels[3]));
        QCOMPARE(reinterpret_cast<quintptr>(image.constBits()) % 4, quintptr(0));
    }
}

// The green letters of the schematic stay off the white pressure bulb, a
// circle of radius 70 around (148, 306).
void TestPictures::labelsClearOfTheCircle()
{
    const QImage picture = Pictures::schematic(1.0, 1.0).toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.green() < 128 || colour.red() > 100 || colour.blue() > 100)
                continue; // not a letter
            const double fromCentre = std::hypot(x - 148, y - 306);
            QVERIFY2(std::abs(fromCentre - 70) > 3,
                     qPrintable(QStringLiteral("a letter on the circle at %1, %2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
