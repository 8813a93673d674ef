#pragma once

#include <QStringList>

// Dravik takes no arguments; it answers only --help and --version.
namespace CommandLine {

// When the arguments ask for help or the version, prints the answer to
// standard output and says so; the program then ends with status 0 and does
// nothing else. Anything else is left to Qt, which takes its own options.
bool answered(const QStringList &arguments);

} // namespace CommandLine
