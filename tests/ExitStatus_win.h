#pragma once

// For the Windows helpers that start a program and end with its status.

#include <windows.h>

// Waits for the started program, lets go of it, and gives its exit status.
inline int exitStatusOf(PROCESS_INFORMATION &process)
{
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
