# Tests of the Windows build run under Wine: every test program is started
# through under-wine.sh, which finds Qt's and MinGW's DLLs in the folders
# listed here.
set(dll_folders ${DRAVIK_QT_BIN})
foreach(dll ${DRAVIK_MINGW_RUNTIME_DLLS})
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND dll_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES dll_folders)
list(JOIN dll_folders "\n" dll_folders)
file(WRITE ${PROJECT_BINARY_DIR}/wine-dll-folders "${dll_folders}\n")
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/under-wine.sh ${PROJECT_BINARY_DIR})

# Regional settings under Wine follow LANG, but Wine takes a region's number
# formats from the machine's glibc locale, and without one keeps the C
# region's while it reports the region's name. The regions' locales are made
# into the build folder and given to Wine as LOCPATH, so the machine's own
# locales are neither needed nor changed.
set(wine_regions de_DE ar_EG)
find_program(LOCALEDEF localedef REQUIRED)
set(locales ${PROJECT_BINARY_DIR}/locales)
set(made_locales)
foreach(region ${wine_regions})
    add_custom_command(OUTPUT ${locales}/${region}.UTF-8/LC_NUMERIC
                       COMMAND ${LOCALEDEF} -i ${region} -f UTF-8 ${locales}/${region}.UTF-8
                       COMMENT "Making the ${region} locale for the tests under Wine"
                       VERBATIM)
    list(APPEND made_locales ${locales}/${region}.UTF-8/LC_NUMERIC)
endforeach()
add_custom_target(dravik_wine_locales ALL DEPENDS ${made_locales})
set(wine_region_environment "LOCPATH=${locales}")

# The reading tests again in each region; each first checks that the region
# is in force. Wine keeps the region's settings in its prefix's registry, so
# each region has a prefix of its own: legs that run together in one prefix
# would see each other's.
function(dravik_wine_regions name)
    foreach(region ${wine_regions})
        add_test(NAME ${name}_${region} COMMAND ${name})
        set_tests_properties(${name}_${region} PROPERTIES ENVIRONMENT
            "LANG=${region}.UTF-8;DRAVIK_TEST_REGION=${region};DRAVIK_WINE_PREFIX=${name}_${region};${wine_region_environment}")
    endforeach()
endfunction()

# The look Qt gives the window under Wine, which reports Windows 10: the Vista
# style, light; and the Qt it must be, the one scripts/windows-qt makes ready.
set(windows_qt_version_file ${PROJECT_SOURCE_DIR}/cmake/windows-qt-version)
file(STRINGS ${windows_qt_version_file} windows_qt_version LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${windows_qt_version_file})
set(wine_qt_look DRAVIK_TEST_QT_VERSION=${windows_qt_version})
set(wine_default_look ${wine_qt_look} DRAVIK_TEST_STYLE=windowsvista DRAVIK_TEST_COLOURS=light)

# The window with Windows' own platform, which draws text with the system's
# fonts, on a private X server: in the C locale and in two regions. Windows
# under Wine takes seconds for what takes milliseconds elsewhere, so a test
# may name the functions to run there: the window's own, its design, its
# text, its runs and its boxes.
function(dravik_wine_window name)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    set(functions ${ARGN})
    foreach(region C ${wine_regions})
        set(test ${name}_windows_${region})
        add_test(NAME ${test} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> ${functions})
        set(environment QT_QPA_PLATFORM=windows DRAVIK_TEST_PLATFORM=windows LANG=${region}.UTF-8
                        DRAVIK_WINE_PREFIX=${test} ${wine_default_look})
        if(NOT region STREQUAL C)
            list(APPEND environment DRAVIK_TEST_REGION=${region} ${wine_region_environment})
        endif()
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    endforeach()
endfunction()

# The window legs again in the looks of Windows 11, where Qt picks its
# Windows 11 style: light, and with apps in dark mode (AppsUseLightTheme = 0
# in the prefix's registry, which Qt reads), in the C locale and the two
# regions; and dark at 144 dpi (150 %), where Qt scales the window by 1.5.
# Functions after LIGHT hold the design's light colours and run in the light
# legs alone.
function(dravik_wine_looks name)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" LIGHT)
    set(functions ${arg_UNPARSED_ARGUMENTS})
    set(windows11 ${wine_qt_look} QT_STYLE_OVERRIDE=windows11 DRAVIK_TEST_STYLE=windows11)
    set(legs)
    foreach(region C ${wine_regions})
        list(APPEND legs windows11_${region} dark_${region})
    endforeach()
    list(APPEND legs dark_144dpi)
    foreach(leg ${legs})
        set(test ${name}_${leg})
        string(REGEX REPLACE "^(windows11|dark)_" "" region ${leg})
        set(environment QT_QPA_PLATFORM=windows DRAVIK_TEST_PLATFORM=windows
                        DRAVIK_WINE_PREFIX=${test} ${windows11})
        if(leg MATCHES "^dark")
            list(APPEND environment DRAVIK_WINE_DARK=1 DRAVIK_TEST_COLOURS=dark)
        else()
            list(APPEND environment DRAVIK_TEST_COLOURS=light)
        endif()
        if(region STREQUAL "144dpi")
            list(APPEND environment LANG=C.UTF-8 DRAVIK_WINE_DPI=144 DRAVIK_TEST_SCREEN_DPI=144)
        elseif(region STREQUAL "C")
            list(APPEND environment LANG=C.UTF-8)
        else()
            list(APPEND environment LANG=${region}.UTF-8 DRAVIK_TEST_REGION=${region}
                                    ${wine_region_environment})
        endif()
        set(run ${functions})
        if(NOT leg MATCHES "^dark")
            list(APPEND run ${arg_LIGHT})
        endif()
        add_test(NAME ${test} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> ${run})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    endforeach()
endfunction()

# A test whose programs show boxes of Windows' own (the command line's, when
# a program has no console): on a private X server, in a prefix of its own.
function(dravik_wine_on_display name)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
             ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> ${ARGN})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "DRAVIK_WINE_PREFIX=${name}" TIMEOUT 300)
endfunction()

# A full disk under Wine: a small file system, mounted where root may, for
# the full-disk row of the run's test of a table it cannot write (the
# other rows need what only POSIX has). Linux builds mount theirs in
# PosixTests.cmake.
function(dravik_wine_full_disk name)
    set(disk ${PROJECT_BINARY_DIR}/small-disk)
    set(script ${CMAKE_CURRENT_LIST_DIR}/small-disk.sh)
    add_test(NAME small_disk_mount COMMAND sh ${script} mount ${disk})
    add_test(NAME small_disk_unmount COMMAND sh ${script} unmount ${disk})
    set_tests_properties(small_disk_mount PROPERTIES FIXTURES_SETUP small_disk
                         SKIP_RETURN_CODE 77)
    set_tests_properties(small_disk_unmount PROPERTIES FIXTURES_CLEANUP small_disk)
    add_test(NAME ${name}_disk_full
             COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/skipped-or-failed.sh
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>
                     unwrittenTableIsReported:full-disk)
    set_tests_properties(${name}_disk_full PROPERTIES FIXTURES_REQUIRED small_disk
                         ENVIRONMENT "DRAVIK_TEST_SMALL_DISK=Z:${disk}" SKIP_RETURN_CODE 77)
endfunction()

# A run killed in its sync under Wine: the stop-in-sync library, built for
# this machine (Wine runs here), preloaded into the test's second process,
# which the test then ends as the task manager would.
function(dravik_wine_killed name)
    find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    set(library ${PROJECT_BINARY_DIR}/host-stop-in-sync.so)
    add_custom_command(OUTPUT ${library}
                       COMMAND ${HOST_CXX} -shared -fPIC -O2 -o ${library}
                               ${CMAKE_CURRENT_LIST_DIR}/stop_in_sync.cpp -ldl
                       DEPENDS ${CMAKE_CURRENT_LIST_DIR}/stop_in_sync.cpp
                       COMMENT "Building the stop-in-sync library for this machine" VERBATIM)
    add_custom_target(dravik_host_stop_in_sync ALL DEPENDS ${library})
    # A child that ends without stopping fails the test; a skip is never a pass.
    add_test(NAME ${name}_killed
             COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/skipped-or-failed.sh
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> killedWhileSyncing)
    set_tests_properties(${name}_killed PROPERTIES ENVIRONMENT
        "LD_PRELOAD=${library};DRAVIK_STOP_IN_SYNC_OF=tst_filerules_killed_child;DRAVIK_STOPPED_MARKER=${PROJECT_BINARY_DIR}/${name}_killed.stopped;DRAVIK_WINE_PREFIX=${name}_killed"
        SKIP_RETURN_CODE 77 TIMEOUT 120)
endfunction()
