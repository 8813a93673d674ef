# `make windows-package`: dravik.exe with the Qt and MinGW DLLs and the Qt
# plug-ins it loads, and nothing else, as a zip and as an NSIS installer with
# a Start-menu entry and an uninstaller.
install(FILES ${DRAVIK_QT_BIN}/Qt6Core.dll ${DRAVIK_QT_BIN}/Qt6Gui.dll ${DRAVIK_QT_BIN}/Qt6Widgets.dll
        DESTINATION .)
# Qt looks for its plug-ins beside the program too.
install(FILES ${DRAVIK_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${DRAVIK_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${DRAVIK_MINGW_RUNTIME_DLLS} DESTINATION .)
# The DLLs as they ship: without their symbols, as the program itself.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll \${dlls})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\")
        endforeach()
    endif()")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Dravik)
set(CPACK_PACKAGE_VENDOR "${DRAVIK_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soil pressure under a rigid square footing")
set(CPACK_PACKAGE_FILE_NAME Dravik-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dravik)
set(CPACK_PACKAGE_EXECUTABLES dravik Dravik)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME dravik.exe)
set(CPACK_NSIS_MUI_ICON ${DRAVIK_PICTURES_DIR}/dravik.ico)
set(CPACK_NSIS_MUI_UNIICON ${DRAVIK_PICTURES_DIR}/dravik.ico)
set(CPACK_NSIS_DISPLAY_NAME Dravik)
set(CPACK_NSIS_PACKAGE_NAME Dravik)
set(CPACK_NSIS_CONTACT "${DRAVIK_SUPPORT_EMAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# makensis makes a 32-bit installer unless told otherwise, which a 64-bit
# Windows without its 32-bit part (or Wine's 64-bit loader) cannot start.
# "highest" instead of CPack's "admin": an administrator installs for every
# user in Program Files, anyone else for themselves alone.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nRequestExecutionLevel highest")

# CPack's own installer script, mended in two places for the install by a
# user who is not an administrator:
# - Such a user falls through into the branch for systems without accounts,
#   which aims the install at Program Files (where the user may not write)
#   while the Start-menu entry and the uninstall entry go to the user's own.
#   A jump to the end of that choice keeps the install the user's own.
# - It then goes to the user's Programs folder, where Windows keeps programs
#   installed for one user, rather than among their documents.
# A CMake whose script reads otherwise gets its script as it is.
set(nsis_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
if(EXISTS ${nsis_template})
    file(READ ${nsis_template} script)
    set(falls_through "  noLM:\n    StrCpy $SV_ALLUSERS \"AllUsers\"")
    set(documents "StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"")
    string(FIND "${script}" "${falls_through}" at_fall)
    string(FIND "${script}" "${documents}" at_documents)
    if(at_fall GREATER -1 AND at_documents GREATER -1)
        string(REPLACE "${falls_through}" "  Goto done\n\n${falls_through}" script "${script}")
        string(REPLACE "${documents}"
                       "StrCpy $INSTDIR \"$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
                       script "${script}")
        file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${script}")
        set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)
    endif()
endif()
include(CPack)
