# The dictionary sets, read from their manifest (data/sets.tsv) once, for
# every part of the build that names them: the engine's table of sets
# (text/SetManifest), the sets built into the programs (core/builtin), the
# packages' data files and the page's data.
#
# Sets, in the manifest's order:
#   ZELK_SETS                   the names
#   ZELK_SET_<name>_FILE        the file in data/
#   ZELK_SET_<name>_ROLE        base, chosen or alternatives
#   ZELK_SET_<name>_PAGE        yes when the page loads it
#   ZELK_SET_<name>_CHINESE, ZELK_SET_<name>_ENGLISH  a line that says what it adds
#   ZELK_SET_FILES              every set's file, with its path
#   ZELK_INSTALLED_SET_FILES    the files installed beside the programs: the
#                               sets a user chooses and the alternatives (the
#                               base sets are built in)
set(ZELK_SET_MANIFEST ${PROJECT_SOURCE_DIR}/data/sets.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZELK_SET_MANIFEST})
file(STRINGS ${ZELK_SET_MANIFEST} manifest_lines ENCODING UTF-8)
set(ZELK_SETS)
set(ZELK_SET_FILES)
set(ZELK_INSTALLED_SET_FILES)
foreach(line IN LISTS manifest_lines)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 6)
        message(FATAL_ERROR "${ZELK_SET_MANIFEST}: a set's line has six fields separated by tabs, not: ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 2 role)
    list(GET fields 3 page)
    if(NOT role MATCHES "^(base|chosen|alternatives)$" OR NOT page MATCHES "^(yes|no)$")
        message(FATAL_ERROR "${ZELK_SET_MANIFEST}: set ${name}: role is base, chosen or alternatives and page yes or no")
    endif()
    list(APPEND ZELK_SETS ${name})
    list(GET fields 1 ZELK_SET_${name}_FILE)
    set(ZELK_SET_${name}_ROLE ${role})
    set(ZELK_SET_${name}_PAGE ${page})
    list(GET fields 4 ZELK_SET_${name}_CHINESE)
    list(GET fields 5 ZELK_SET_${name}_ENGLISH)
    set(path ${PROJECT_SOURCE_DIR}/data/${ZELK_SET_${name}_FILE})
    list(APPEND ZELK_SET_FILES ${path})
    if(NOT role STREQUAL "base")
        list(APPEND ZELK_INSTALLED_SET_FILES ${path})
    endif()
endforeach()

# A C++ string literal of the text.
function(zelk_cxx_literal text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()
