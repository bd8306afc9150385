# SPDX-License-Identifier: GPL-3.0-or-later
# klanglupe_set_warnings(<target>): the project's warning set, fatal when KLANGLUPE_WERROR is on.
function(klanglupe_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${KLANGLUPE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
            $<$<BOOL:${KLANGLUPE_WERROR}>:-Werror>)
        # GCC 12 warns of an overlap in std::string's own copy when a short literal is assigned
        # to or put before a string at -O2 and above (a fault of that compiler's analysis, mended
        # in GCC 13); the warning is kept for every other compiler.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
           AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
