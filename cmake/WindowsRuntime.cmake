# Where the Windows build finds the DLLs Dravik runs with: Qt's, and the
# MinGW run-time libraries, which ship beside the program. The package
# installs them and the tests under Wine find them here.
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(DRAVIK_QT_BIN ${qt_core} DIRECTORY)
get_filename_component(DRAVIK_QT_PREFIX ${DRAVIK_QT_BIN} DIRECTORY)
set(DRAVIK_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND DRAVIK_MINGW_RUNTIME_DLLS ${path})
endforeach()
find_file(WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib REQUIRED)
list(APPEND DRAVIK_MINGW_RUNTIME_DLLS ${WINPTHREAD_DLL})
