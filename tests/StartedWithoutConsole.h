#pragma once

// A program started as Explorer or a shortcut starts a Windows desktop
// program: with no console and no standard streams, so that whatever it says
// comes in a message box. The test reads the box and dismisses it, as a
// person would. Other systems always give a program its streams.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <vector>
#include <windows.h>

class StartedWithoutConsole
{
public:
    static constexpr bool Possible = true;
    struct Box
    {
        QString title;
        QString text;
    };

    // `environment`: NAME=VALUE set for the program, over the test's own.
    StartedWithoutConsole(const QString &program, const QStringList &arguments,
                          const QStringList &environment = {})
    {
        QString command = quoted(program);
        for (const QString &argument : arguments)
            command += u' ' + quoted(argument);
        std::wstring line = command.toStdWString();
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString &variable : environment)
            variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        // Each NAME=VALUE ends with a null, and the block with one more.
        std::wstring block;
        for (const QString &variable : variables.toStringList())
            block += variable.toStdWString() + L'\0';
        block += L'\0';
        // Streams given as none, and no console to inherit or make.
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        m_started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                                   DETACHED_PROCESS | CREATE_UNICODE_ENVIRONMENT, block.data(),
                                   nullptr, &startup, &m_process);
    }
    ~StartedWithoutConsole()
    {
        if (!m_started)
            return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 99);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    StartedWithoutConsole(const StartedWithoutConsole &) = delete;
    StartedWithoutConsole &operator=(const StartedWithoutConsole &) = delete;

    bool started() const { return m_started; }

    // The program's next dialog window, once it shows; an empty box when none did in time.
    Box waitForBox(int milliseconds)
    {
        m_box = nullptr;
        const QDeadlineTimer deadline(milliseconds);
        while (!m_box && !deadline.hasExpired()) {
            EnumWindows(&StartedWithoutConsole::findBox, reinterpret_cast<LPARAM>(this));
            if (!m_box)
                QThread::msleep(100);
        }
        Box box;
        if (m_box) {
            m_seen.push_back(m_box);
            box.title = windowText(m_box);
            EnumChildWindows(m_box, &StartedWithoutConsole::findText,
                             reinterpret_cast<LPARAM>(&box.text));
        }
        return box;
    }

    // OK, as a person clicks it.
    void dismissBox()
    {
        if (m_box)
            PostMessageW(m_box, WM_COMMAND, IDOK, 0);
    }

    // The exit status, or -1 when the program did not end in time.
    int waitForExit(int milliseconds)
    {
        DWORD status = 0;
        if (WaitForSingleObject(m_process.hProcess, DWORD(milliseconds)) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(m_process.hProcess, &status))
            return -1;
        return int(status);
    }

private:
    static QString quoted(const QString &argument)
    {
        return argument.contains(u' ') ? u'"' + argument + u'"' : argument;
    }
    static QString windowText(HWND window)
    {
        wchar_t text[4096] = {};
        GetWindowTextW(window, text, int(std::size(text)));
        return QString::fromWCharArray(text);
    }
    static QString className(HWND window)
    {
        wchar_t name[64] = {};
        GetClassNameW(window, name, int(std::size(name)));
        return QString::fromWCharArray(name);
    }
    static BOOL CALLBACK findBox(HWND window, LPARAM self)
    {
        auto *started = reinterpret_cast<StartedWithoutConsole *>(self);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != started->m_process.dwProcessId || !IsWindowVisible(window) ||
            className(window) != QLatin1String("#32770") ||
            std::find(started->m_seen.begin(), started->m_seen.end(), window) !=
                started->m_seen.end())
            return TRUE;
        started->m_box = window;
        return FALSE;
    }
    // The box's message: its one static control with text.
    static BOOL CALLBACK findText(HWND window, LPARAM text)
    {
        const QString shown = windowText(window);
        if (className(window).compare(QLatin1String("Static"), Qt::CaseInsensitive) != 0 ||
            shown.isEmpty())
            return TRUE;
        *reinterpret_cast<QString *>(text) = shown;
        return FALSE;
    }

    bool m_started = false;
    PROCESS_INFORMATION m_process{};
    HWND m_box = nullptr;
    std::vector<HWND> m_seen;
};

#else

class StartedWithoutConsole
{
public:
    static constexpr bool Possible = false;
    struct Box
    {
        QString title;
        QString text;
    };
    StartedWithoutConsole(const QString &, const QStringList &, const QStringList & = {}) {}
    bool started() const { return false; }
    Box waitForBox(int) { return {}; }
    void dismissBox() {}
    int waitForExit(int) { return -1; }
};

#endif
