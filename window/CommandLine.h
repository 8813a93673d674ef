#pragma once

#include <QStringList>
#include <optional>

// Dravik takes no arguments; it answers only --help and --version.
namespace CommandLine {

// When the arguments ask for help or the version, prints the answer to
// standard output and gives the exit status; the program then does nothing
// else. Anything else is left to Qt, which takes its own options.
std::optional<int> answer(const QStringList &arguments);

} // namespace CommandLine
