#include "WindowFixture.h"

#include "ScreenImage.h"
#include "TestRegion.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

void WindowFixture::initLeg()
{
    const QString notInForce = TestRegion::whyNotInForce();
    QVERIFY2(notInForce.isEmpty(), qPrintable(notInForce));
    // The CTest entries that choose the display say which it must be.
    if (const QString platform = qEnvironmentVariable("DRAVIK_TEST_PLATFORM"); !platform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), platform);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void WindowFixture::requireScreenReadBack()
{
    QVERIFY2(ScreenImage::available(),
             qPrintable(u"the %1 platform shows no screen to read back"_s.arg(
                 QGuiApplication::platformName())));
}

void WindowFixture::openWindow(std::optional<QPoint> at)
{
    m_dir = std::make_unique<TemporaryCurrentDir>();
    m_window = std::make_unique<frmIO>();
    if (at)
        m_window->move(*at);
    m_window->show();
    // Exposed is enough: without a window manager an X server activates nothing.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_script = std::make_unique<DialogScript>();
}

void WindowFixture::closeWindow()
{
    const auto closed = qScopeGuard([this] {
        m_script.reset();
        m_window.reset();
        m_dir.reset();
    });
    if (!m_script) // init() never got so far, and has failed the test
        return;
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join('\n')));
    QVERIFY2(m_script->allAnswered(), "a scripted answer was never asked for");
}
