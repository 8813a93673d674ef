# The tests that need POSIX files, processes and desktops: the window on
# several screens and scales, on a real X server and under Wayland, the
# built program, its package, and permission faults as an ordinary user.

# One leg of a window test: the test program TEST with ARGS (the functions
# to run, Qt's options) on one display, with the variables ENV adds, in the
# C region where ENV names no other:
#   dravik_window_leg(NAME ON offscreen|xvfb|weston [SCREEN WxH] TEST program
#                     ENV var=value... ARGS arg...)
# offscreen: Qt's offscreen platform with three screens, at pixel ratios 1, 2
# and 1.5; xvfb: a real X server, where it is installed, its one screen
# SCREEN pixels (1920x1080 unless named); weston: a headless Wayland
# compositor, the leg shown skipped where there is none.
find_program(XVFB_RUN xvfb-run)
function(dravik_window_leg name)
    cmake_parse_arguments(PARSE_ARGV 1 leg "" "ON;TEST;SCREEN" "ENV;ARGS")
    if(NOT leg_SCREEN)
        set(leg_SCREEN 1920x1080)
    endif()
    set(env ${leg_ENV})
    if(NOT env MATCHES "(^|;)LC_ALL=")
        list(PREPEND env LC_ALL=C.UTF-8)
    endif()
    if(leg_ON STREQUAL "offscreen")
        add_test(NAME ${name} COMMAND ${leg_TEST} ${leg_ARGS})
        set(platform "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/three-screens.json")
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
                             "${platform};DRAVIK_TEST_PLATFORM=offscreen;${env}")
    elseif(leg_ON STREQUAL "xvfb")
        if(XVFB_RUN)
            add_test(NAME ${name}
                     COMMAND ${XVFB_RUN} -a -s "-screen 0 ${leg_SCREEN}x24"
                             ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb DRAVIK_TEST_PLATFORM=xcb
                             ${env}
                             $<TARGET_FILE:${leg_TEST}> ${leg_ARGS})
        endif()
    elseif(leg_ON STREQUAL "weston")
        add_test(NAME ${name}
                 COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/under-weston.sh
                         ${CMAKE_COMMAND} -E env DRAVIK_TEST_PLATFORM=wayland ${env}
                         $<TARGET_FILE:${leg_TEST}> ${leg_ARGS})
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    else()
        message(FATAL_ERROR "dravik_window_leg(${name}): no display \"${leg_ON}\"")
    endif()
endfunction()

dravik_window_leg(tst_frmio ON offscreen TEST tst_frmio)
# Again with everything scaled twice: the 2x drawings, at their size.
dravik_window_leg(tst_frmio_scale2 ON offscreen TEST tst_frmio
                  ENV QT_SCALE_FACTOR=2 DRAVIK_TEST_RATIO=2)
# Qt's scaling off and 144-dpi fonts, on a real X server: the design grows
# with the fonts, and no text is cut.
dravik_window_leg(tst_frmio_144dpi ON xvfb TEST tst_frmio
                  ENV QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 DRAVIK_TEST_DPI=144
                  ARGS design windowAndPicture fieldsAndLabels textFits runSingleDepth)

# The result fields on a real X server, read back from the screen, at
# Qt's scales 1 and 2, and with 144-dpi fonts and Qt's scaling off.
set(resultfield_scale1 QT_SCALE_FACTOR=1 DRAVIK_TEST_RATIO=1 DRAVIK_TEST_DPI=96)
set(resultfield_scale2 QT_SCALE_FACTOR=2 DRAVIK_TEST_RATIO=2 DRAVIK_TEST_DPI=96)
set(resultfield_144dpi QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 DRAVIK_TEST_RATIO=1
                       DRAVIK_TEST_DPI=144)
foreach(leg scale1 scale2 144dpi)
    dravik_window_leg(tst_resultfield_${leg} ON xvfb TEST tst_resultfield
                      ENV ${resultfield_${leg}})
endforeach()

# The window's look as a real X server shows it, at Qt's scales 1 and 2.
foreach(scale 1 2)
    math(EXPR dpi "96 * ${scale}")
    dravik_window_leg(tst_windowlook_scale${scale} ON xvfb TEST tst_windowlook
                      ENV QT_SCALE_FACTOR=${scale} DRAVIK_TEST_SCREEN_DPI=${dpi})
endforeach()

# The Stress Profile window and its pressure bulb page, each run whole: its
# logic offscreen, where what reads the screen back skips; and on a real X
# server, its drawing read back, at Qt's scales 1, 1.5 and 2, with 144-dpi
# fonts and Qt's scaling off (the text and lines grow with them), and at
# scale 1 in de_DE, ar_EG (scripts/install-deps makes these regions where the
# system lacks them) and right to left, as Qt's -reverse lays out a window.
function(dravik_page_legs test)
    dravik_window_leg(${test} ON offscreen TEST ${test})
    foreach(scale 1 1.5 2)
        string(REPLACE . _ name ${test}_scale${scale})
        dravik_window_leg(${name} ON xvfb TEST ${test} ENV QT_SCALE_FACTOR=${scale})
    endforeach()
    dravik_window_leg(${test}_144dpi ON xvfb TEST ${test}
                      ENV QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144 DRAVIK_TEST_DPI=144)
    foreach(region de_DE ar_EG)
        dravik_window_leg(${test}_${region} ON xvfb TEST ${test}
                          ENV QT_SCALE_FACTOR=1 LC_ALL=${region}.UTF-8 DRAVIK_TEST_REGION=${region})
    endforeach()
    dravik_window_leg(${test}_rtl ON xvfb TEST ${test}
                      ENV QT_SCALE_FACTOR=1 DRAVIK_TEST_DIRECTION=rtl ARGS -reverse)
endfunction()
dravik_page_legs(tst_frmprofile)
dravik_page_legs(tst_bulbview)
# Where the profile opens after a long run, on a real X server: on a small
# screen over the main window but clear of its results, on a large one
# beside it.
set(profile_room_1024x768 over)
set(profile_room_2560x1440 beside)
foreach(screen 1024x768 2560x1440)
    dravik_window_leg(tst_frmprofile_opens_${screen} ON xvfb SCREEN ${screen} TEST tst_frmprofile
                      ENV QT_SCALE_FACTOR=1 DRAVIK_TEST_SCREEN=${screen}
                          DRAVIK_TEST_PROFILE_ROOM=${profile_room_${screen}}
                      ARGS clearOfTheResultsOnScreen)
endforeach()

# A real Wayland compositor, as on a GNOME desktop: the window maps and runs.
# The headless compositor has no seat, and Qt 6.4's Wayland input method then
# reads a missing input device when a field draws its cursor; a desktop always
# has a seat, so the test goes without an input method.
dravik_window_leg(tst_frmio_wayland ON weston TEST tst_frmio ENV QT_IM_MODULE=none
                  ARGS windowAndPicture runSingleDepth runMultiDepth)
dravik_window_leg(tst_frmprofile_wayland ON weston TEST tst_frmprofile ENV QT_IM_MODULE=none
                  ARGS notBuiltUntilOpened followsRuns savesThroughTheDialog)
# The built program names itself to a Wayland compositor by its desktop file,
# which gives its window the menu entry's icon there.
add_test(NAME program_wayland_app_id
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/under-weston.sh
                 sh -c "WAYLAND_DEBUG=client timeout 20 \"$0\" 2>&1 | grep -m1 -F \"$1\""
                 $<TARGET_FILE:dravik> "set_app_id(\"${DRAVIK_APP_ID}\")")
set_tests_properties(program_wayland_app_id PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)


# The command line: --version and --help answer without a window, and so
# without any display, and end with status 0.
set(no_display "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM")
foreach(option version help help-all)
    add_test(NAME command_line_${option}
             COMMAND sh -c "${no_display} \"$0\" --$1; echo \"exit status $?\""
                     $<TARGET_FILE:dravik> ${option})
    set_tests_properties(command_line_${option} PROPERTIES TIMEOUT 20)
endforeach()
set_tests_properties(command_line_version PROPERTIES PASS_REGULAR_EXPRESSION
    "^Dravik ${PROJECT_VERSION}\n${DRAVIK_APP_ID}\nexit status 0\n$")
set(usage "^Usage: dravik \\[options\\]\nDravik ${PROJECT_VERSION} \\(${DRAVIK_APP_ID}\\)")
set_tests_properties(command_line_help command_line_help-all PROPERTIES
    PASS_REGULAR_EXPRESSION "${usage}.*\nexit status 0\n$")

# main(): the built program itself on a private X server.
find_package(X11)
set_package_properties(X11 PROPERTIES TYPE RECOMMENDED
                       PURPOSE "tst_program: the built program on a real X server")
if(X11_FOUND AND X11_Xtst_FOUND AND XVFB_RUN)
    add_executable(tst_program tst_program.cpp BuiltProgram.h)
    target_link_libraries(tst_program PRIVATE Qt6::Test X11::X11 X11::Xtst)
    # The program it starts is built with it.
    add_dependencies(tst_program dravik)
    add_test(NAME tst_program
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
                     $<TARGET_FILE:tst_program> $<TARGET_FILE:dravik>)
endif()


# No program of the build tree looks for libraries in the current folder.
add_test(NAME runpath COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check-runpath.sh ${PROJECT_BINARY_DIR})

# The Debian package: control fields and file list.
if(NOT DRAVIK_SANITIZE)
    add_test(NAME debian_package
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check-package.sh ${PROJECT_BINARY_DIR})
endif()

# A run killed while its table goes to the disk: the test stops itself in
# its sync, through a library preloaded into it, and is killed there. The
# sanitizers' runtime must come first, so that build goes without.
if(NOT DRAVIK_SANITIZE)
    add_library(dravik_stop_in_sync MODULE stop_in_sync.cpp)
    target_link_libraries(dravik_stop_in_sync PRIVATE ${CMAKE_DL_LIBS})
    # The library the killed leg preloads is built with the test.
    add_dependencies(tst_filerules dravik_stop_in_sync)
    # A child that ends without stopping fails the test; a skip is never a pass.
    add_test(NAME tst_filerules_killed
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/skipped-or-failed.sh
                     $<TARGET_FILE:tst_filerules> killedWhileSyncing)
    set_tests_properties(tst_filerules_killed PROPERTIES
                         ENVIRONMENT "LD_PRELOAD=$<TARGET_FILE:dravik_stop_in_sync>;DRAVIK_STOP_IN_SYNC_OF=tst_filerules"
                         SKIP_RETURN_CODE 77)
endif()

# Room set aside for a file written in place, on a full disk of the test's
# own; shown skipped, not passed, where no disk can be made.
add_test(NAME tst_filerules_full_disk
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/skipped-or-failed.sh
                 $<TARGET_FILE:tst_filerules> inPlaceOnAFullDisk)
set_tests_properties(tst_filerules_full_disk PROPERTIES SKIP_RETURN_CODE 77)

# Permission faults need an ordinary user: as root the same cases run as nobody.
add_test(NAME tst_modrun_unprivileged
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/as-unprivileged.sh
                 $<TARGET_FILE:tst_modrun> resultsFileCannotBeCreated)
set_tests_properties(tst_modrun_unprivileged PROPERTIES SKIP_RETURN_CODE 77)

# A table that cannot reach the disk, on disks of the test's own that root
# mounts: two pages of tmpfs that fill up, and a disk whose syncs fail.
set(small_disk ${PROJECT_BINARY_DIR}/small-disk)
set(failing_disk ${PROJECT_BINARY_DIR}/failing-disk)
foreach(kind small failing)
    add_test(NAME ${kind}_disk_mount
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/${kind}-disk.sh mount ${${kind}_disk})
    add_test(NAME ${kind}_disk_unmount
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/${kind}-disk.sh unmount ${${kind}_disk})
    set_tests_properties(${kind}_disk_mount PROPERTIES FIXTURES_SETUP ${kind}_disk
                         SKIP_RETURN_CODE 77)
    set_tests_properties(${kind}_disk_unmount PROPERTIES FIXTURES_CLEANUP ${kind}_disk)
endforeach()
add_test(NAME tst_modrun_unwritten_table
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/skipped-or-failed.sh
                 $<TARGET_FILE:tst_modrun> unwrittenTableIsReported)
set_tests_properties(tst_modrun_unwritten_table PROPERTIES SKIP_RETURN_CODE 77
                     FIXTURES_REQUIRED "small_disk;failing_disk"
                     ENVIRONMENT "DRAVIK_TEST_SMALL_DISK=${small_disk};DRAVIK_TEST_FAILING_DISK=${failing_disk}")
