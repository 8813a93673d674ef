# Prints the build folder of a configure preset, as CMakePresets.json names it,
# so that the folders are written down in one place only.
#   cmake -DPRESET=NAME -P scripts/preset-dir.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(READ "${top}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")

# The binaryDir of a preset, or of the preset it inherits from.
function(binary_dir name result)
    foreach(i RANGE ${last})
        string(JSON this GET "${presets}" configurePresets ${i} name)
        if(this STREQUAL name)
            string(JSON dir ERROR_VARIABLE missing GET "${presets}" configurePresets ${i} binaryDir)
            if(missing)
                string(JSON parent GET "${presets}" configurePresets ${i} inherits)
                binary_dir("${parent}" dir)
            endif()
            set(${result} "${dir}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "no configure preset named '${name}'")
endfunction()

binary_dir("${PRESET}" dir)
string(REPLACE "\${sourceDir}/" "" dir "${dir}")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${dir}")
