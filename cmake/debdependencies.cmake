# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack before it makes the Debian package: the package's Depends from the libraries the
# program and the further windows' module link, its Recommends from those of the modules the
# tool loads only when asked (sound, the progress chart), each found by dpkg-shlibdeps.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
include("${CPACK_KLANGLUPE_BINARY_LIST}")

# The comma-separated dependencies dpkg-shlibdeps finds for the binaries, as a list.
function(klanglupe_linked_packages binaries result)
    # dpkg-shlibdeps reads debian/control of the folder it runs in; an empty one serves. The
    # folder is the package's output folder's own, so that cpack runs side by side do not share it.
    set(workDir "${CPACK_PACKAGE_DIRECTORY}/_klanglupe_shlibdeps")
    file(MAKE_DIRECTORY "${workDir}/debian")
    file(WRITE "${workDir}/debian/control" "")
    execute_process(
        COMMAND dpkg-shlibdeps --ignore-missing-info -O ${${binaries}}
        WORKING_DIRECTORY "${workDir}"
        OUTPUT_VARIABLE found
        ERROR_VARIABLE problems
        RESULT_VARIABLE exitCode
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT exitCode EQUAL 0)
        message(FATAL_ERROR "dpkg-shlibdeps failed on ${${binaries}}:\n${problems}")
    endif()
    string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
    string(REPLACE ", " ";" found "${found}")
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# A dependency's package name: "libqt6core6 (>= 6.4.0)" is libqt6core6.
function(klanglupe_package_name dependency result)
    string(REGEX REPLACE "[ (].*" "" name "${dependency}")
    set(${result} "${name}" PARENT_SCOPE)
endfunction()

klanglupe_linked_packages(KLANGLUPE_NEEDED_BINARIES needed)
klanglupe_linked_packages(KLANGLUPE_OPTIONAL_BINARIES optional)
set(neededNames "")
foreach(dependency IN LISTS needed)
    klanglupe_package_name("${dependency}" name)
    list(APPEND neededNames "${name}")
endforeach()
set(recommended "")
foreach(dependency IN LISTS optional)
    klanglupe_package_name("${dependency}" name)
    if(NOT name IN_LIST neededNames)
        list(APPEND recommended "${dependency}")
    endif()
endforeach()

list(PREPEND needed "${CPACK_KLANGLUPE_DEPENDS}")
list(APPEND recommended "${CPACK_KLANGLUPE_RECOMMENDS}")
list(JOIN needed ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN recommended ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
