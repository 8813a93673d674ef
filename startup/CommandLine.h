#pragma once

#include <QStringList>
#include <optional>

// Dravik takes no arguments of its own beyond --help and --version; Qt's
// options (-platform, -style, -reverse, ...) pass on to the application.
namespace CommandLine {

// Reads the arguments before there is an application, and so before any
// display is reached. Gives the exit status when the program ends here: 0
// after printing help or the version, 1 after naming an argument it does not
// take or a file Qt would read at start that it cannot, or when what it
// prints cannot be written. Nothing when the window should open.
std::optional<int> answer(const QStringList &arguments);

} // namespace CommandLine
