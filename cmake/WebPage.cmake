# The page: the program as Qt for WebAssembly writes it (dravik.js,
# dravik.wasm, Qt's qtloader.js), the page around it (web/), its icons, the
# licences of what it carries, its service worker and precompressed copies,
# gathered in page/, which `make run-web` serves and `make web-package` zips.
set(DRAVIK_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
set(web ${PROJECT_SOURCE_DIR}/web)
file(GLOB web_sources CONFIGURE_DEPENDS ${web}/*)
# Gathered again only when one of them changes: the brotli copies take a
# minute.
add_custom_command(
    OUTPUT ${DRAVIK_PAGE_DIR}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${DRAVIK_PAGE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DWEB_DIR=${web} -DPICTURES_DIR=${DRAVIK_PICTURES_DIR}
            -DFONT_LICENCE=/usr/share/doc/fonts-inconsolata/copyright
            -DQT_SBOM=${QT6_INSTALL_PREFIX}/sbom/qtbase-${Qt6_VERSION}.spdx
            -P ${PROJECT_SOURCE_DIR}/cmake/GatherPage.cmake
    DEPENDS dravik ${web_sources} ${PROJECT_SOURCE_DIR}/cmake/GatherPage.cmake
            ${DRAVIK_PICTURES_DIR}/dravik-48.png
    COMMENT "Gathering the page in ${DRAVIK_PAGE_DIR}"
    VERBATIM)
add_custom_target(dravik_page ALL DEPENDS ${DRAVIK_PAGE_DIR}/service-worker.js)
add_dependencies(dravik_page dravik dravik_pictures)

# `make web-package`: the page as a zip, in a folder named as the zip, whose
# files a static web server serves as they are.
set(package Dravik-${PROJECT_VERSION}-web)
add_custom_target(dravik_web_package
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package} ${package}.zip
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRAVIK_PAGE_DIR} ${package}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${package}.zip --format=zip -- ${package}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Packing the page in ${PROJECT_BINARY_DIR}/${package}.zip"
    VERBATIM)
add_dependencies(dravik_web_package dravik_page)
