# Dravik is built as Debian builds its packages: with the hardening flags that
# dpkg-buildflags gives (stack protector, fortified sources, full RELRO and
# immediate binding). Not for the sanitizer, fuzz and Debug builds, which set
# their own.
option(DRAVIK_DEBIAN_FLAGS "Build with Debian's hardening flags where dpkg-buildflags exists" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DRAVIK_DEBIAN_FLAGS AND DPKG_BUILDFLAGS AND NOT DRAVIK_SANITIZE AND NOT DRAVIK_FUZZ
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
    message(STATUS "Debian hardening flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
endif()
