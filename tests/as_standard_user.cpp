// Runs a program as the same user without the rights of the Administrators
// group, as a user who is no administrator would run it. Wine's user is
// always an administrator, so the installer's install for one user is tried
// through this.
//   as_standard_user PROGRAM [ARGUMENTS]
#include "ExitStatus_win.h"

#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 2)
        return 2;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    HANDLE own = nullptr, standard = nullptr;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size) ||
        !OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own))
        return 3;
    // Wine (9 and later) elevates a program that asks for its user's highest
    // rights, as the installer does, when its token is the limited half of an
    // administrator's, whatever that token holds; Windows runs a standard
    // user's program with their own token. A token made from the full half
    // is left as it is.
    HANDLE base = own;
    TOKEN_ELEVATION_TYPE type{};
    TOKEN_LINKED_TOKEN linked{};
    DWORD got = 0;
    if (GetTokenInformation(own, TokenElevationType, &type, sizeof type, &got) &&
        type == TokenElevationTypeLimited &&
        GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &got))
        base = linked.LinkedToken;
    // The group stays in the token, for denying only, as in a standard user's.
    SID_AND_ATTRIBUTES disabled{administrators, 0};
    if (!CreateRestrictedToken(base, 0, 1, &disabled, 0, nullptr, 0, nullptr, &standard))
        return 3;

    // The command line from the program's name on, as it was given.
    wchar_t *command = GetCommandLineW();
    wchar_t *program = std::wcsstr(command, argv[1]);
    if (!program)
        return 2;
    if (program > command && program[-1] == L'"')
        --program;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(standard, nullptr, program, nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process))
        return 4;
    return exitStatusOf(process);
}
