# The page: what Qt for WebAssembly writes beside the program in the build
# folder, gathered in page/, which `make run-web` serves and
# `make web-package` zips.
set(DRAVIK_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
add_custom_target(dravik_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DRAVIK_PAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different dravik.html dravik.js dravik.wasm qtloader.js
            qtlogo.svg ${DRAVIK_PAGE_DIR}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Gathering the page in ${DRAVIK_PAGE_DIR}"
    VERBATIM)
add_dependencies(dravik_page dravik)
