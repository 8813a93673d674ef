#pragma once

#include <QString>
#include <optional>

// While the application object is made, Qt's messages are held back. Where a
// window system starts, they are passed on as they came, and Qt's own
// handling is back in place. Where none can be started, Qt would end the
// program with a message about reinstalling it; Dravik instead says what
// happened and ends with status 1:
// - no display named at all: that it needs a graphical desktop;
// - a display named that does not answer: that it could not connect to it;
// - a plug-in that is missing or fails: Qt's own messages, then a sentence
//   of advice that fits the system and the plug-in asked for, if any.
class StartupMessages
{
public:
    explicit StartupMessages(const std::optional<QString> &platformAsked);
    ~StartupMessages();
    StartupMessages(const StartupMessages &) = delete;
    StartupMessages &operator=(const StartupMessages &) = delete;
};
