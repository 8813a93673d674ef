#include "Console_p.h"
#include "ProgramInfo.h"

#include <QStringList>
#include <windows.h>

namespace Console {

namespace {

// Standard output or error leads somewhere: a file or a pipe it was
// redirected to, or the console of a program started from one.
bool leadsSomewhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A desktop program typed in a console has none of its own: it writes to
// the console of the program that started it. The prompt may already be
// back, since the console does not wait for a desktop program.
bool writeParentConsole(const QString &text)
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (console != INVALID_HANDLE_VALUE) {
        const QString lines = QStringLiteral("\r\n") + text;
        DWORD count = 0;
        written = WriteConsoleW(console, lines.utf16(), DWORD(lines.size()), &count, nullptr) &&
                  count == DWORD(lines.size());
        CloseHandle(console);
    }
    FreeConsole();
    return written;
}

} // namespace

bool tell(Kind kind, const QString &text)
{
    const bool answer = kind == Kind::Answer;
    if (leadsSomewhere(answer ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE))
        return writeStream(kind, text);
    if (writeParentConsole(text))
        return true;
    // Started from Explorer, a shortcut or "Open with": nobody has a console.
    const QString title = ProgramInfo::Title;
    return MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()),
                       reinterpret_cast<const wchar_t *>(title.utf16()),
                       MB_OK | MB_SETFOREGROUND | (answer ? MB_ICONINFORMATION : MB_ICONERROR)) !=
           0;
}

QString pluginFailedAdvice(const std::optional<QString> &platformAsked)
{
    // Only Windows' own plug-in comes with Dravik: another one asked for is
    // not Dravik's to put back. Qt tries each of several named, in any case.
    bool ownAsked = !platformAsked;
    for (const QString &plugin : platformAsked.value_or(QString()).split(u';')) {
        if (plugin.section(u':', 0, 0).compare(u"windows", Qt::CaseInsensitive) == 0)
            ownAsked = true;
    }
    if (!ownAsked)
        return QStringLiteral("Dravik could not open its window with the plug-in asked for by "
                              "-platform or QT_QPA_PLATFORM; without them it draws with its own "
                              "(windows).\n");
    return QStringLiteral("Dravik could not open its window: the plug-in it draws with "
                          "(platforms\\qwindows.dll beside dravik.exe) is missing or could not "
                          "start. Installing Dravik again puts it back.\n");
}

} // namespace Console
