# Run by `cmake -P` at build time: the page's files in PAGE_DIR, from the
# build folder (BUILD_DIR: the program, Qt's loader, the icons), the page's
# sources (WEB_DIR) and FONT_LICENCE; the service worker names every one and
# a version made from their contents; each file that compresses well gets
# its precompressed copies (NAME.gz, NAME.br) beside it.
file(REMOVE_RECURSE ${PAGE_DIR})
file(MAKE_DIRECTORY ${PAGE_DIR} ${PAGE_DIR}/licences)
file(COPY ${BUILD_DIR}/dravik.js ${BUILD_DIR}/dravik.wasm ${BUILD_DIR}/qtloader.js
          ${WEB_DIR}/index.html ${WEB_DIR}/page.js ${WEB_DIR}/page.css DESTINATION ${PAGE_DIR})
foreach(size 48 128 256)
    file(COPY ${PICTURES_DIR}/dravik-${size}.png DESTINATION ${PAGE_DIR})
endforeach()
file(COPY ${WEB_DIR}/dravik.webmanifest.in DESTINATION ${PAGE_DIR})
file(RENAME ${PAGE_DIR}/dravik.webmanifest.in ${PAGE_DIR}/dravik.webmanifest)
configure_file(${FONT_LICENCE} ${PAGE_DIR}/licences/Inconsolata.txt COPYONLY)
configure_file(${QT_SBOM} ${PAGE_DIR}/licences/qtbase.spdx COPYONLY)

file(GLOB_RECURSE files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(SORT files)
set(hashes "")
set(names "\"./\"")
foreach(name ${files})
    file(SHA256 ${PAGE_DIR}/${name} hash)
    string(APPEND hashes "${hash}")
    string(APPEND names ", \"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 DRAVIK_PAGE_VERSION)
set(DRAVIK_PAGE_FILES "${names}")
configure_file(${WEB_DIR}/service-worker.js.in ${PAGE_DIR}/service-worker.js @ONLY)

# Precompressed copies of what is large and compresses: the most each tool
# gives, with no name or time inside.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
foreach(name dravik.wasm dravik.js qtloader.js index.html)
    execute_process(COMMAND ${GZIP} -9nkf ${PAGE_DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -f -q 11 ${PAGE_DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
