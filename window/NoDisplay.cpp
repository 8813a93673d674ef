/*
 * Holds back Qt's messages while a guard lives, by swapping in a handler that queues each one. A
 * fatal message instead ends the program at once with one plain sentence. The destructor puts the
 * previous handler back, then replays the queue through it in order.
 */
#include "NoDisplay.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's message handler is a plain function: what it needs lives here, and
// only while a guard does.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> *held = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("Dravik needs a graphical desktop: no display found. Start it from a desktop "
                   "session, or set DISPLAY or WAYLAND_DISPLAY.\n",
                   stderr);
        std::fflush(stderr);
        // _Exit runs no atexit handlers or static destructors, so nothing half-built is torn down
        // on the way out.
        std::_Exit(1);
    }
    held->append({type, QByteArray(context.category), text});
}

} // namespace

NoDisplayGuard::NoDisplayGuard()
{
    held = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

NoDisplayGuard::~NoDisplayGuard()
{
    // Restored before the replay, so replayed messages reach the previous handler and not this
    // queue.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : *held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}
