// The results file's code page: every character it has becomes its own byte,
// and what it lacks the nearest stand-in.
#include "Windows1252.h"

#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void windows1252_data();
    void windows1252();
    void everyCharacterOfTheCodePage();
    void eachByteFromOneCharacter();
};

void TestWindows1252::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << "z(m) 5" << QByteArray("z(m) 5");
    QTest::newRow("superscript two") << "m²" << QByteArray("m\xB2");
    QTest::newRow("latin-1 letter") << "é" << QByteArray("\xE9");
    QTest::newRow("euro from the 0x80 row") << "€" << QByteArray("\x80");
    QTest::newRow("curly quote") << "\u201C" << QByteArray("\x93");
    QTest::newRow("not in the code page") << "漢5" << QByteArray("?5");
    QTest::newRow("surrogate pair is one character") << "\U0001F600" << QByteArray("?");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("unused 0x81") << QString(QChar(0x81)) << QByteArray("?");
    QTest::newRow("line breaks, and a tab kept") << "1\r\n\t2" << QByteArray("1??\t2");
    QTest::newRow("nul") << QString(QChar(0)) << QByteArray("?");
    QTest::newRow("first beyond Latin-1") << QString(QChar(0x100)) << QByteArray("?");
    QTest::newRow("per mille from the 0x80 row") << "\u2030" << QByteArray("\x89");
    QTest::newRow("bullet from the 0x80 row") << "\u2022" << QByteArray("\x95");
    QTest::newRow("last of the 0x80 row") << "\u0178" << QByteArray("\x9F");
    // A depth typed in another script keeps its meaning.
    QTest::newRow("Arabic-Indic depth") << "\u0662\u066B\u0665" << QByteArray("2.5");
    QTest::newRow("Persian depth with mark and minus")
        << u"\u200E\u2212\u06F1\u066C\u06F0\u06F0\u06F0"_s << QByteArray("-1,000");
    QTest::newRow("Devanagari depth") << "\u0967\u0966" << QByteArray("10");
    QTest::newRow("digit beyond the BMP") << "\U0001D7D0" << QByteArray("2");
    // Spaces the code page lacks stay spaces; no-break ones stay no-break.
    QTest::newRow("narrow no-break space, fr_FR grouping") << u"1\u202F000"_s
                                                           << QByteArray("1\xA0"
                                                                         "000");
    QTest::newRow("figure space") << u"1\u2007000"_s
                                  << QByteArray("1\xA0"
                                                "000");
    QTest::newRow("thin space") << "1\u2009000" << QByteArray("1 000");
    QTest::newRow("em space") << "1\u2003000" << QByteArray("1 000");
    QTest::newRow("ideographic space") << "\u30005" << QByteArray(" 5");
    QTest::newRow("zero-width space left out") << "10\u200B" << QByteArray("10");
    // Invisible characters the code page lacks are left out; the soft hyphen it has is kept.
    QTest::newRow("isolates left out") << u"\u2067-10\u2069"_s << QByteArray("-10");
    QTest::newRow("embedding left out") << u"\u202B10\u202C"_s << QByteArray("10");
    QTest::newRow("language tag left out") << u"1\U000E00010"_s << QByteArray("10");
    QTest::newRow("soft hyphen kept") << u"1\u00AD0"_s
                                      << QByteArray("1\xAD"
                                                    "0");
    QTest::newRow("full-width depth") << "\uFF0D\uFF12\uFF0E\uFF15" << QByteArray("-2.5");
    QTest::newRow("superscript five has no stand-in") << "\u2075" << QByteArray("?");
}

void TestWindows1252::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
}

// Each of the code page's printable characters becomes its own byte, judged
// against the system's own Windows-1252 decoder; the five bytes the code page
// leaves unused decode to control characters, which become "?".
void TestWindows1252::everyCharacterOfTheCodePage()
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        QSKIP("Qt has no Windows-1252 decoder here");
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F)
            continue;
        const QString character = decoder(QByteArray(1, char(byte)));
        QCOMPARE(character.size(), 1);
        const QByteArray expected =
            character[0].category() == QChar::Other_Control ? "?" : QByteArray(1, char(byte));
        QVERIFY2(toWindows1252(character) == expected, qPrintable(QString::number(byte, 16)));
    }
}

// Over all of Unicode: each byte of the code page stands for exactly one
// character, and the five bytes it leaves unused (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) for none, so no character is ever written as one of them.
void TestWindows1252::eachByteFromOneCharacter()
{
    int characters[256] = {};
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (const std::optional<char> byte = windows1252Byte(c))
            ++characters[uchar(*byte)];
    }
    for (int byte = 0; byte < 256; ++byte) {
        const bool unused = byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D ||
                            byte == 0x8F || byte == 0x90 || byte == 0x9D;
        QVERIFY2(characters[byte] == (unused ? 0 : 1),
                 qPrintable(QStringLiteral("byte %1 stands for %2 characters")
                                .arg(byte, 2, 16)
                                .arg(characters[byte])));
    }
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
