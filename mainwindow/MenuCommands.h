#pragma once

class DepthTable;
class QWidget;
class RunSurface;

// What the Run and Show File commands do, apart from the window.
namespace MenuCommands {

// Runs the calculation. A failure it reports (an unreadable number, a zero
// depth, a results file that cannot be created or whose table cannot be
// written) is shown in a warning box over `parent`; nothing ever escapes into
// the event loop.
void run(RunSurface &surface, DepthTable &table, QWidget *parent);

// Opens Output.txt of the current folder in the user's associated viewer,
// without a shell and without waiting. Says so in a warning box, and starts
// nothing, when there is no such file or folder, or when no viewer can be
// started at all.
void showFile(QWidget *parent);

} // namespace MenuCommands
