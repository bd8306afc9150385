# SPDX-License-Identifier: GPL-3.0-or-later
# klanglupe_embed_binary(<target> <file> <symbol>)
# Compiles the bytes of <file> into <target> as
#   namespace klanglupe { extern const unsigned char <symbol>[]; extern const std::size_t <symbol>Size; }
# so that nothing is read from disk at run time.
function(klanglupe_embed_binary target file symbol)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DSYMBOL=${symbol}
                -P "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake"
        DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake"
        COMMENT "Embedding ${file} as ${symbol}"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()
