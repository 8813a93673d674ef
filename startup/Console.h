#pragma once

#include <QString>
#include <optional>

// What Dravik says outside its window, where the person who started it will
// read it: the answers on its command line and why it could not start.
namespace Console {

enum class Kind {
    Answer, // asked for: help, the version
    Error,  // a refused argument, a failed start
};

// Writes the text, which ends with a newline: an answer to standard output,
// an error to standard error. Where those lead nowhere (a Windows program
// started from a shortcut or Explorer), to the console the program was typed
// in, or else in a message box. False when it could not all be written.
bool tell(Kind kind, const QString &text);

// One sentence for when Qt's window-system plug-in is missing or fails,
// after Qt's own message: what the person can do about it on this system.
// `platformAsked` is what -platform or QT_QPA_PLATFORM asked for, if either.
QString pluginFailedAdvice(const std::optional<QString> &platformAsked);

} // namespace Console
