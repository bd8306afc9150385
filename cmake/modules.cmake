# SPDX-License-Identifier: GPL-3.0-or-later
# The tool's modules: shared libraries the program loads at run time, when first wanted
# (modules/moduleloader.h).
#
# klanglupe_add_module(<target> NAME <NAME> SOURCES <files...> [LIBS <libraries...>]
#                      INTERFACE <headers...> [FIXTURE])
#
# Makes the module <target>: built beside the program (where the loader looks first in the build
# tree), installed in the tool's library folder, exporting nothing but its entry points and its
# build identifier (KLANGLUPE_MODULE_EXPORT, modules/moduleexport.h). The identifier is the
# project's version, Qt's version, the compiler and a hash of the INTERFACE headers, the types the
# program and the module hand each other; a change of one of those headers configures the build
# again and so changes the identifier of the module and of its loader alike. The loader compares
# it before it resolves anything else, so that a module of another build, or one rebuilt alone
# after its interface changed, is refused.
#
# Whatever loads the module links <target>_identity, which defines for it
# KLANGLUPE_<NAME>_MODULE_FILE (the module's file name), KLANGLUPE_<NAME>_MODULE_FROM_PROGRAM (its
# path relative to the installed program) and KLANGLUPE_<NAME>_MODULE_BUILD_ID, and has the module
# built with it.
#
# FIXTURE: a test's module, built in its own folder and never installed.
function(klanglupe_add_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "FIXTURE" "NAME" "SOURCES;LIBS;INTERFACE")
    if(NOT arg_NAME OR NOT arg_SOURCES OR NOT arg_INTERFACE)
        message(FATAL_ERROR "klanglupe_add_module(${target}): NAME, SOURCES and INTERFACE needed")
    endif()

    set(identified "${PROJECT_VERSION}|${Qt6_VERSION}|${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
    foreach(header IN LISTS arg_INTERFACE)
        get_filename_component(header "${header}" ABSOLUTE)
        file(READ "${header}" text)
        string(APPEND identified "|${text}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
    endforeach()
    string(SHA256 hash "${identified}")
    string(SUBSTRING "${hash}" 0 16 hash)
    set(buildId "${PROJECT_VERSION}-${hash}")

    add_library(${target} MODULE ${arg_SOURCES} "${PROJECT_SOURCE_DIR}/modules/modulebuildid.cpp")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ${arg_LIBS})
    target_compile_definitions(${target} PRIVATE KLANGLUPE_MODULE_BUILD_ID="${buildId}")
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    if(UNIX AND NOT APPLE)
        # The static libraries it is built from stay hidden too.
        target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL")
    endif()
    klanglupe_set_warnings(${target})
    if(NOT arg_FIXTURE)
        if(KLANGLUPE_GUI)
            set_target_properties(${target} PROPERTIES
                LIBRARY_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:klanglupe>")
        endif()
        install(TARGETS ${target} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/klanglupe")
    endif()

    file(RELATIVE_PATH fromProgram "${CMAKE_INSTALL_FULL_BINDIR}"
         "${CMAKE_INSTALL_FULL_LIBDIR}/klanglupe")
    add_library(${target}_identity INTERFACE)
    target_compile_definitions(${target}_identity INTERFACE
        KLANGLUPE_${arg_NAME}_MODULE_FILE="$<TARGET_FILE_NAME:${target}>"
        KLANGLUPE_${arg_NAME}_MODULE_FROM_PROGRAM="${fromProgram}/$<TARGET_FILE_NAME:${target}>"
        KLANGLUPE_${arg_NAME}_MODULE_BUILD_ID="${buildId}")
    add_dependencies(${target}_identity ${target})
endfunction()
