# `make windows-package`: dravik.exe with the Qt and compiler run-time DLLs and the Qt
# plug-ins it loads, and nothing else, as a zip and as an NSIS installer with
# a Start-menu entry and an uninstaller.
install(FILES ${DRAVIK_QT_BIN}/Qt6Core.dll ${DRAVIK_QT_BIN}/Qt6Gui.dll ${DRAVIK_QT_BIN}/Qt6Widgets.dll
        DESTINATION .)
# Qt looks for its plug-ins beside the program too.
install(FILES ${DRAVIK_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${DRAVIK_QT_PREFIX}/plugins/styles/qmodernwindowsstyle.dll DESTINATION styles)
if(DRAVIK_MINGW_RUNTIME_DLLS)
    install(FILES ${DRAVIK_MINGW_RUNTIME_DLLS} DESTINATION .)
endif()
# The DLLs as they ship: without their symbols, as the program itself.
# (MSVC keeps symbols out of its DLLs and has no strip.)
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
            foreach(dll \${dlls})
                execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\")
            endforeach()
        endif()")
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Dravik)
set(CPACK_PACKAGE_VENDOR "${DRAVIK_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soil pressure under a rigid square footing")
set(CPACK_PACKAGE_FILE_NAME Dravik-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dravik)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Dravik)
set(CPACK_STRIP_FILES ON)
# Values reach CPack as they are written here, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_NSIS_INSTALLED_ICON_NAME dravik.exe)
set(CPACK_NSIS_MUI_ICON ${DRAVIK_PICTURES_DIR}/dravik.ico)
set(CPACK_NSIS_MUI_UNIICON ${DRAVIK_PICTURES_DIR}/dravik.ico)
set(CPACK_NSIS_DISPLAY_NAME Dravik)
set(CPACK_NSIS_PACKAGE_NAME Dravik)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_CONTACT "${DRAVIK_SUPPORT_EMAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Not CPack's: the installer's test finds the installed program's window by it.
set(CPACK_DRAVIK_CAPTION "${DRAVIK_CAPTION}")

# Dravik's own installer steps (WindowsInstaller.nsh.in), called from CPack's
# script: the Start-menu entry is made there rather than from
# CPACK_PACKAGE_EXECUTABLES, whose entry would start Dravik in its install
# folder.
set(nsis_dir ${CMAKE_BINARY_DIR}/nsis)
configure_file(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.nsh.in ${nsis_dir}/DravikInstaller.nsh
               @ONLY)
set(CPACK_NSIS_CREATE_ICONS_EXTRA "  Call DravikStartMenuEntry")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "  Push $MUI_TEMP\n  Call un.DravikStartMenuEntry")
# makensis makes a 32-bit installer unless told otherwise, which a 64-bit
# Windows without its 32-bit part (or Wine's 64-bit loader) cannot start.
# "highest" instead of CPack's "admin": an administrator installs for every
# user in Program Files, anyone else for themselves alone.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nRequestExecutionLevel highest\n!include \"${nsis_dir}/DravikInstaller.nsh\"")

# CPack's own installer script, mended for the two kinds of install:
# - A user who is not an administrator falls through into the branch for
#   systems without accounts, which aims the install at Program Files (where
#   the user may not write) while the Start-menu entry and the uninstall
#   entry go to the user's own. A jump to the end of that choice keeps the
#   install the user's own.
# - It then goes to the user's Programs folder, where Windows keeps programs
#   installed for one user, rather than among their documents.
# - An earlier install is looked for where this install will go, not only
#   among every user's, and one of the other kind is left alone.
# - The uninstaller works where its own install is, whoever runs it, and
#   takes the vendor's registry key with it once that is empty.
# A CMake whose script reads otherwise makes only the zip: an installer
# without these steps would install for two kinds of user at once.
set(nsis_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")
set(product_key "Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")
set(falls_through "  noLM:\n    StrCpy $SV_ALLUSERS \"AllUsers\"")
set(uninstaller_context "  noLM:\n    ;Get installation folder from registry if available\n\n  done:\n")
function(mend find replace)
    string(FIND "${script}" "${find}" at)
    if(at EQUAL -1)
        set(mended NO PARENT_SCOPE)
    endif()
    string(REPLACE "${find}" "${replace}" script "${script}")
    set(script "${script}" PARENT_SCOPE)
endfunction()
set(mended NO)
if(EXISTS ${nsis_template})
    file(READ ${nsis_template} script)
    set(mended YES)
    mend("${falls_through}" "  Goto done\n\n${falls_through}")
    mend("StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
         "StrCpy $INSTDIR \"$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"")
    mend("  ReadRegStr $0 HKLM \"${uninstall_key}\" \"UninstallString\"\n"
         "  Call DravikEarlierInstall\n  Pop $0\n")
    mend("${uninstaller_context}" "${uninstaller_context}  Call un.DravikOwnInstall\n")
    mend("  DeleteRegKey /ifempty SHCTX \"${product_key}\"\n"
         "  DeleteRegKey /ifempty SHCTX \"${product_key}\"\n  Call un.DravikVendorKey\n")
endif()
if(mended)
    file(WRITE ${nsis_dir}/NSIS.template.in "${script}")
    set(CPACK_MODULE_PATH ${nsis_dir})
else()
    message(WARNING "CPack's NSIS script is not the one Dravik's installer steps fit; "
                    "make windows-package makes only the zip.")
    set(CPACK_GENERATOR ZIP)
endif()
include(CPack)
