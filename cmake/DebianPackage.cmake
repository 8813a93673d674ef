# `make package` builds a Debian package of the installed program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravik)
set(CPACK_PACKAGE_VENDOR "${DRAVIK_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${DRAVIK_AUTHOR} <${DRAVIK_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soil pressure under a rigid square footing")
# One string: a list here would reach the control file with ";" between its parts.
set(CPACK_PACKAGE_DESCRIPTION "Dravik gives the stress factor K and the vertical soil pressure qz under
the centre of a rigid square footing, at one depth in its window or at
several depths written as a table to Output.txt.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://dravik.example.org/)
# The libraries come from dpkg-shlibdeps; the font the window is drawn with is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-inconsolata")
# Without it the program runs through XWayland on a Wayland desktop: blurred at fractional scales.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
