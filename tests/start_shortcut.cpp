// Starts what a Start-menu shortcut starts, where it starts it: the target
// stored in the .lnk, in the working folder stored there with its
// environment variables expanded, as Windows' shell does when the user picks
// the entry. Wine may leave the variables as they are, so the installer's
// test starts the program through this.
//   start_shortcut [--print] LNK
// prints the target, the folder as stored and as expanded, then (without
// --print) starts the target there and waits for it.
#include "ExitStatus_win.h"

#include <cstdio>
#include <cwchar>
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace {

// A line of text as UTF-8, whatever the console's code page.
void printLine(const char *label, const wchar_t *text)
{
    char bytes[4 * MAX_PATH];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr) == 0)
        bytes[0] = '\0';
    std::printf("%s: %s\n", label, bytes);
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const bool printOnly = argc == 3 && std::wcscmp(argv[1], L"--print") == 0;
    if (argc != 2 && !printOnly)
        return 2;
    const wchar_t *shortcut = argv[argc - 1];
    if (FAILED(CoInitialize(nullptr)))
        return 3;
    IShellLinkW *link = nullptr;
    IPersistFile *file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file))) ||
        FAILED(file->Load(shortcut, STGM_READ)))
        return 3;

    wchar_t storedTarget[MAX_PATH]{}, target[MAX_PATH]{};
    wchar_t stored[MAX_PATH]{}, folder[MAX_PATH]{};
    // SLGP_RAWPATH: the target as stored, not resolved through the shell.
    if (FAILED(link->GetPath(storedTarget, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
        FAILED(link->GetWorkingDirectory(stored, MAX_PATH)))
        return 3;
    if (ExpandEnvironmentStringsW(storedTarget, target, MAX_PATH) == 0 ||
        ExpandEnvironmentStringsW(stored, folder, MAX_PATH) == 0)
        return 3;
    printLine("target", target);
    printLine("stored folder", stored);
    printLine("folder", folder);
    std::fflush(stdout);
    // An empty working folder would leave the program in whatever folder
    // its launcher happens to be in.
    if (!*folder)
        return 4;
    if (printOnly)
        return 0;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(target, nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &process))
        return 5;
    return exitStatusOf(process);
}
