# Cross build for 64-bit Windows with Debian's MinGW-w64, posix thread model,
# whose run-time DLLs ship beside the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_STRIP ${triple}-strip CACHE FILEPATH "")
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple})
# Qt for Windows, where scripts/windows-qt unpacked or built it.
set(DRAVIK_WINDOWS_QT "" CACHE PATH "Qt for Windows, built with MinGW-w64")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DRAVIK_WINDOWS_QT)
if(DRAVIK_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${DRAVIK_WINDOWS_QT})
    list(APPEND CMAKE_PREFIX_PATH ${DRAVIK_WINDOWS_QT})
endif()
# Programs from the build machine; libraries and headers from the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
