#pragma once

// What every test of the main window stands on: a temporary current folder,
// the window frmIO shown and exposed, and a DialogScript that answers its
// dialogs. A test class derives from WindowFixture beside QObject and calls
// these from its initTestCase(), init() and cleanup().

#include "DialogScript.h"
#include "TestFiles.h"
#include "frmIO.h"

#include <QPoint>
#include <memory>
#include <optional>

class WindowFixture
{
protected:
    // initTestCase(): the leg is run where it says, in the region it names
    // and on the display it names; and dialogs are Qt's own, which the script
    // can answer, not the system's.
    static void initLeg();
    // initTestCase() of a test that judges drawing: a platform that shows no
    // screen to read back fails it.
    static void requireScreenReadBack();

    // init(): the window shown at `at`, or where the system puts it, in a
    // fresh current folder, with a script for its dialogs.
    void openWindow(std::optional<QPoint> at = std::nullopt);
    // cleanup(): no dialog came unasked and every scripted answer was used;
    // the window and its folder go even where a check fails.
    void closeWindow();

    std::unique_ptr<TemporaryCurrentDir> m_dir;
    std::unique_ptr<frmIO> m_window;
    std::unique_ptr<DialogScript> m_script;
};
