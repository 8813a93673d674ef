# Where the Windows build finds the DLLs Dravik runs with: Qt's, and the
# compiler's run-time libraries, which ship beside the program. The package
# installs them and the tests under Wine find them here.
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(DRAVIK_QT_BIN ${qt_core} DIRECTORY)
get_filename_component(DRAVIK_QT_PREFIX ${DRAVIK_QT_BIN} DIRECTORY)

# MinGW's run-time DLLs, asked of the compiler in use: a cross compiler knows
# where its own are, and Qt's MinGW kits keep them beside the compiler.
# MSVC's run-time is installed by CMake's own module for it.
set(DRAVIK_MINGW_RUNTIME_DLLS)
if(MINGW)
    get_filename_component(compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        # The compiler echoes a name it cannot find.
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            set(path ${compiler_dir}/${dll})
        endif()
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${dll}, which programs of ${CMAKE_CXX_COMPILER} need, is neither "
                                "known to that compiler nor beside it.")
        endif()
        get_filename_component(path ${path} REALPATH)
        list(APPEND DRAVIK_MINGW_RUNTIME_DLLS ${path})
    endforeach()
elseif(MSVC)
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
    include(InstallRequiredSystemLibraries)
endif()
