# klanglupe_set_warnings(<target>): the project's warning set, fatal when KLANGLUPE_WERROR is on.
function(klanglupe_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${KLANGLUPE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
            $<$<BOOL:${KLANGLUPE_WERROR}>:-Werror>)
    endif()
endfunction()
