#include "CalculationError.h"
#include "DepthTable.h"
#include "ResultsFile.h"
#include "ScriptedSurface.h"
#include "TestFiles.h"
#include "modRun.h"

#include <QTest>
#include <unistd.h>

Q_DECLARE_METATYPE(CalculationError::Kind)

namespace {

const QString Completion = QString::fromLatin1(modRun::CompletionMessage);
const QByteArray Earlier = QByteArrayLiteral("results of an earlier run\r\n");

void leaveEarlierResults()
{
    QFile file(ResultsFileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(Earlier);
}

QStringList numberedPrompts(int count)
{
    QStringList prompts;
    for (int i = 1; i <= count; ++i)
        prompts << QStringLiteral("z %1").arg(i);
    return prompts;
}

} // namespace

class TestRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void singleDepth_data();
    void singleDepth();
    void failuresBeforeTheFileIsOpen_data();
    void failuresBeforeTheFileIsOpen();
    void multiDepthExample();
    void counting_data();
    void counting();
    void silentEnds_data();
    void silentEnds();
    void resultsFileCannotBeCreated_data();
    void resultsFileCannotBeCreated();
    void diskFullEndsSilently();

private:
    std::unique_ptr<TemporaryCurrentDir> m_dir;
    DepthTable m_table;
};

void TestRun::init()
{
    m_dir = std::make_unique<TemporaryCurrentDir>();
    QVERIFY(m_dir->isValid());
}

void TestRun::cleanup()
{
    m_dir.reset();
}

void TestRun::singleDepth_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("qz");

    QTest::newRow("defaults") << "C"
                              << "1"
                              << "1"
                              << "1.00"
                              << "100";
    QTest::newRow("z = B") << "C"
                           << "1"
                           << "10"
                           << ".36"
                           << "36";
    QTest::newRow("qz rounds to nothing") << "C"
                                          << "1"
                                          << "25.6"
                                          << ".00"
                                          << "";
    QTest::newRow("negative K") << "C"
                                << "1"
                                << "30"
                                << "-.04"
                                << "-4";
    QTest::newRow("Nzp 1.0") << "C"
                             << "1.0"
                             << "10"
                             << ".36"
                             << "36";
    QTest::newRow("Nzp with a space") << "C"
                                      << " 1"
                                      << "10"
                                      << ".36"
                                      << "36";
    QTest::newRow("German z") << "de_DE"
                              << "1"
                              << "2,5"
                              << ",93"
                              << "93";
    QTest::newRow("German Nzp 1,0") << "de_DE"
                                    << "1,0"
                                    << "10"
                                    << ",36"
                                    << "36";
    QTest::newRow("thousands separator in z") << "en_US"
                                              << "1"
                                              << "2,5"
                                              << ".01"
                                              << "1";
}

void TestRun::singleDepth()
{
    QFETCH(QString, locale);
    QFETCH(QString, nzp);
    QFETCH(QString, z);
    QFETCH(QString, K);
    QFETCH(QString, qz);

    leaveEarlierResults();
    ScriptedSurface surface;
    surface.regional = QLocale(locale);
    surface.inputs[InputField::Nzp] = nzp;
    surface.inputs[InputField::z] = z;
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.outputs.value(OutputField::K), K);
    QCOMPARE(surface.outputs.value(OutputField::qz), qz);
    QCOMPARE(m_table.slot(1).depthText, z);
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    QCOMPARE(readAll(ResultsFileName), Earlier);
}

void TestRun::failuresBeforeTheFileIsOpen_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("B");
    QTest::addColumn<CalculationError::Kind>("kind");
    QTest::addColumn<QString>("message");

    using K = CalculationError::Kind;
    QTest::newRow("zero depth") << "1"
                                << "0"
                                << "100"
                                << "10" << K::ZeroDepth << "The depth z(m) must not be zero.";
    QTest::newRow("unreadable depth")
        << "1"
        << "1m"
        << "100"
        << "10" << K::Unreadable << "The depth z(m) is not a number: \"1m\".";
    QTest::newRow("empty depth") << "1"
                                 << ""
                                 << "100"
                                 << "10" << K::Unreadable
                                 << "The depth z(m) is empty: type a number.";
    QTest::newRow("unreadable q") << "1"
                                  << "1"
                                  << "x"
                                  << "10" << K::Unreadable
                                  << "The footing pressure q(kPa) is not a number: \"x\".";
    QTest::newRow("unreadable B") << "1"
                                  << "1"
                                  << "100"
                                  << "" << K::Unreadable
                                  << "The footing side B(m) is empty: type a number.";
    QTest::newRow("unreadable Nzp")
        << "three"
        << "1"
        << "100"
        << "10" << K::Unreadable << "The number of points Nzp is not a number: \"three\".";
    QTest::newRow("Nzp nan") << "nan"
                             << "1"
                             << "100"
                             << "10" << K::Unreadable
                             << "The number of points Nzp is not a number: \"nan\".";
}

void TestRun::failuresBeforeTheFileIsOpen()
{
    QFETCH(QString, nzp);
    QFETCH(QString, z);
    QFETCH(QString, q);
    QFETCH(QString, B);
    QFETCH(CalculationError::Kind, kind);
    QFETCH(QString, message);

    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs = {
        {InputField::Nzp, nzp}, {InputField::z, z}, {InputField::q, q}, {InputField::B, B}};
    surface.outputs = {{OutputField::K, "earlier K"}, {OutputField::qz, "earlier qz"}};
    try {
        modRun::RunCalculation(surface, m_table);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(surface.outputs.value(OutputField::K), QStringLiteral("earlier K"));
    QCOMPARE(surface.outputs.value(OutputField::qz), QStringLiteral("earlier qz"));
    QVERIFY(surface.prompts.isEmpty());
    QCOMPARE(readAll(ResultsFileName), Earlier);
}

void TestRun::multiDepthExample()
{
    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    surface.outputs = {{OutputField::K, "earlier K"}};
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(3));
    QCOMPARE(readAll(ResultsFileName), exampleResults());
    QCOMPARE(surface.messages, QStringList{Completion});
    QCOMPARE(surface.outputs.value(OutputField::K), QStringLiteral("earlier K"));
    QVERIFY(!heldOpen(ResultsFileName));
}

void TestRun::counting_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<int>("prompts");

    QTest::newRow("0 asks nothing") << "0" << 0;
    QTest::newRow("negative asks nothing") << "-3" << 0;
    QTest::newRow("0.5 asks nothing") << "0.5" << 0;
    QTest::newRow("2 asks two") << "2" << 2;
    QTest::newRow("2.5 counts down") << "2.5" << 2;
    QTest::newRow("2.6 counts down") << "2.6" << 2;
    QTest::newRow("1.5 is not 1") << "1.5" << 1;
    QTest::newRow("50 fills the table") << "50" << 50;
}

void TestRun::counting()
{
    QFETCH(QString, nzp);
    QFETCH(int, prompts);

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = nzp;
    for (int i = 1; i <= prompts; ++i)
        surface.answers << QString::number(i);
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(prompts));
    QCOMPARE(surface.messages, QStringList{Completion});
    const QList<QByteArray> lines = readAll(ResultsFileName).split('\n');
    QCOMPARE(lines.size() - 1, 12 + prompts);
    if (prompts > 0)
        QVERIFY(lines[12 + prompts - 1].startsWith(QByteArray::number(prompts) + ' '));
}

// From the moment the file is open, a run that cannot finish stops without a
// word and leaves the file empty, whatever it held before.
void TestRun::silentEnds_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("prompts");

    QTest::newRow("second prompt cancelled") << "3"
                                             << "100" << QStringList{"5"} << 2;
    QTest::newRow("first answer empty") << "3"
                                        << "100" << QStringList{""} << 1;
    QTest::newRow("a depth of zero") << "3"
                                     << "100" << QStringList{"5", "0", "20"} << 3;
    QTest::newRow("a single space") << "3"
                                    << "100" << QStringList{"5", " ", "20"} << 3;
    QTest::newRow("unreadable depth") << "2"
                                      << "100" << QStringList{"5", "x"} << 2;
    QTest::newRow("unreadable q") << "2"
                                  << "kPa" << QStringList{"5", "10"} << 2;
    QTest::newRow("exp overflows") << "2"
                                   << "100" << QStringList{"5", "-0.001"} << 2;

    QStringList fiftyOne;
    for (int i = 1; i <= 51; ++i)
        fiftyOne << QString::number(i);
    QTest::newRow("51 depths do not fit") << "51"
                                          << "100" << fiftyOne << 51;
    QTest::newRow("a huge Nzp stops at 51") << "1e300"
                                            << "100" << fiftyOne << 51;
}

void TestRun::silentEnds()
{
    QFETCH(QString, nzp);
    QFETCH(QString, q);
    QFETCH(QStringList, answers);
    QFETCH(int, prompts);

    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = nzp;
    surface.inputs[InputField::q] = q;
    surface.answers = answers;
    surface.outputs = {{OutputField::K, "earlier K"}, {OutputField::qz, "earlier qz"}};
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(prompts));
    QVERIFY(surface.messages.isEmpty());
    QCOMPARE(surface.outputs.value(OutputField::K), QStringLiteral("earlier K"));
    QCOMPARE(surface.outputs.value(OutputField::qz), QStringLiteral("earlier qz"));
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    QVERIFY(!heldOpen(ResultsFileName));

    // The file was released: the next run creates it again.
    ScriptedSurface next;
    next.inputs[InputField::Nzp] = "3";
    next.answers = {"5", "10", "20"};
    modRun::RunCalculation(next, m_table);
    QCOMPARE(readAll(ResultsFileName), exampleResults());
}

void TestRun::resultsFileCannotBeCreated_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("a folder named Output.txt") << false;
    QTest::newRow("a read-only folder") << true;
}

void TestRun::resultsFileCannotBeCreated()
{
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder) {
        if (geteuid() == 0)
            QSKIP("root may write into a read-only folder");
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QVERIFY(QDir().mkdir(ResultsFileName));
    }

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "2";
    surface.answers = {"5", "10"};
    try {
        modRun::RunCalculation(surface, m_table);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::FileCreate);
        QVERIFY2(error.message().startsWith("The results file ") &&
                     error.message().contains(" could not be created: "),
                 qPrintable(error.message()));
    }
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestRun::diskFullEndsSilently()
{
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), ResultsFileName));
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    modRun::RunCalculation(surface, m_table);
    QCOMPARE(surface.prompts.size(), 3);
    QVERIFY(surface.messages.isEmpty());
    QVERIFY(!heldOpen(QStringLiteral("/dev/full")));

    QVERIFY(QFile::remove(ResultsFileName));
    ScriptedSurface next;
    next.inputs[InputField::Nzp] = "3";
    next.answers = {"5", "10", "20"};
    modRun::RunCalculation(next, m_table);
    QCOMPARE(readAll(ResultsFileName), exampleResults());
    QCOMPARE(next.messages, QStringList{Completion});
}

QTEST_GUILESS_MAIN(TestRun)
#include "tst_modrun.moc"
