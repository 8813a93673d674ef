/*
 * Holds Qt's messages while the application object is built, through a plain handler function that
 * reads file-level state the constructor allocates and the destructor frees. Non-fatal messages
 * are queued in order. A fatal one ends the program at once with status 1, after a message chosen
 * by whether the X11 plug-in reported a display it could not reach. The destructor puts the
 * earlier handler back and then passes the held messages on.
 */
#include "StartupMessages.h"

#include "Console.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <optional>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's message handler is a plain function: what it needs lives here, and
// only while a StartupMessages does.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> *held = nullptr;
std::optional<QString> *platformAsked = nullptr;

// The display that the X11 plug-in could not connect to, "" where none was
// named, or nothing where it was not that.
std::optional<QString> unreachableDisplay()
{
    // What follows this text in the plug-in's message, trimmed, is the display: "could not connect
    // to display :1" gives ":1", and nothing after it gives "".
    static const QString couldNotConnect = QStringLiteral("could not connect to display");
    for (const HeldMessage &message : *held) {
        if (message.category == "qt.qpa.xcb" && message.text.startsWith(couldNotConnect))
            return message.text.sliced(couldNotConnect.size()).trimmed();
    }
    return std::nullopt;
}

// Qt's context for a held message: no category where it came with none.
QMessageLogContext contextOf(const HeldMessage &message)
{
    // Only the category is kept when a message is held; the file, line and function stay null.
    return {nullptr, 0, nullptr,
            message.category.isEmpty() ? nullptr : message.category.constData()};
}

QString formatted(const HeldMessage &message)
{
    return qFormatLogMessage(message.type, contextOf(message), message.text);
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        // The category is copied because the context it points into is only borrowed for this
        // call.
        held->append({type, QByteArray(context.category), text});
        return;
    }
    QString said;
    if (const std::optional<QString> display = unreachableDisplay();
        display && display->isEmpty()) {
        said = QStringLiteral("Dravik needs a graphical desktop: no display found. Start it from a "
                              "desktop session, or set DISPLAY or WAYLAND_DISPLAY.\n");
    } else if (display) {
        said = QStringLiteral("Dravik could not connect to the display %1: nothing answers there. "
                              "Start it from a desktop session, or name a display that is "
                              "running.\n")
                   .arg(*display);
    } else {
        // Neither display case: every held message is printed in order, then the fatal one, then
        // advice that depends on the platform asked for.
        for (const HeldMessage &message : *held)
            said += formatted(message) + u'\n';
        said += formatted({type, QByteArray(context.category), text.trimmed()}) + u'\n';
        said += Console::pluginFailedAdvice(*platformAsked);
    }
    Console::tell(Console::Kind::Error, said);
    // _Exit ends at once, without atexit handlers, so Qt's own fatal handling never runs.
    std::_Exit(1);
}

} // namespace

StartupMessages::StartupMessages(const std::optional<QString> &asked)
{
    // Allocated before the handler is installed, since holdOrEnd dereferences both from the first
    // message it gets.
    held = new QList<HeldMessage>;
    platformAsked = new std::optional<QString>(asked);
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

StartupMessages::~StartupMessages()
{
    // The earlier handler goes back first, so the replayed messages reach it rather than
    // holdOrEnd.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : *held)
        qt_message_output(message.type, contextOf(message), message.text);
    delete held;
    held = nullptr;
    delete platformAsked;
    platformAsked = nullptr;
}
