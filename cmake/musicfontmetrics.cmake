# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: writes OUTPUT, a C++ header with the engraving defaults and glyph metrics that the
# staff's layout needs, read from the music font's SMuFL metadata INPUT. GLYPHS lists the glyphs
# as name=codepoint, separated by commas (the code point in hex, as SMuFL names it); each becomes an enumerator of
# MusicGlyph, in that order, with its bounding box and advance width in staff spaces. So the
# program reads no JSON when it runs.
file(READ "${INPUT}" json)
string(JSON fontName GET "${json}" fontName)
# The version as written: read as a number it would come out as 1.3919999999999999.
string(REGEX MATCH "\"fontVersion\"[ \t\r\n]*:[ \t\r\n]*([0-9.]+)" found "${json}")
set(fontVersion "${CMAKE_MATCH_1}")
string(JSON defaults GET "${json}" engravingDefaults)
string(JSON boxes GET "${json}" glyphBBoxes)
string(JSON advances GET "${json}" glyphAdvanceWidths)

set(engraving "")
foreach(key staffLineThickness legerLineThickness legerLineExtension thinBarlineThickness)
    string(JSON value GET "${defaults}" ${key})
    string(SUBSTRING "${key}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${key}" 1 -1 rest)
    string(APPEND engraving "inline constexpr double ${first}${rest} = ${value};\n")
endforeach()

set(enumerators "")
set(rows "")
set(count 0)
string(REPLACE "," ";" glyphList "${GLYPHS}")
foreach(entry IN LISTS glyphList)
    string(REPLACE "=" ";" nameAndCodepoint "${entry}")
    list(GET nameAndCodepoint 0 name)
    list(GET nameAndCodepoint 1 codepoint)
    string(JSON box GET "${boxes}" ${name})
    string(JSON swX GET "${box}" bBoxSW 0)
    string(JSON swY GET "${box}" bBoxSW 1)
    string(JSON neX GET "${box}" bBoxNE 0)
    string(JSON neY GET "${box}" bBoxNE 1)
    string(JSON advance GET "${advances}" ${name})
    string(SUBSTRING "${name}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${name}" 1 -1 rest)
    string(APPEND enumerators "    ${first}${rest},\n")
    string(APPEND rows "    {\"${name}\", 0x${codepoint}, ${swX}, ${swY}, ${neX}, ${neY}, ${advance}},\n")
    math(EXPR count "${count} + 1")
endforeach()

file(WRITE "${OUTPUT}.new"
"// Generated from ${fontName} ${fontVersion}'s SMuFL metadata; do not edit.\n"
"#pragma once\n\n#include <array>\n#include <cstddef>\n\n"
"namespace klanglupe::musicfont {\n\n"
"inline constexpr const char* FontName = \"${fontName}\";\n"
"inline constexpr const char* FontVersion = \"${fontVersion}\";\n\n"
"// Engraving defaults, in staff spaces.\n${engraving}\n"
"enum class MusicGlyph {\n${enumerators}};\n"
"inline constexpr std::size_t MusicGlyphCount = ${count};\n\n"
"// A glyph's SMuFL name, code point, bounding box (south-west and north-east corners, y up, from\n"
"// its origin on the baseline) and advance width, in staff spaces.\n"
"struct GlyphMetrics {\n    const char* name;\n    char32_t codePoint;\n"
"    double southWestX;\n    double southWestY;\n    double northEastX;\n    double northEastY;\n"
"    double advance;\n};\n\n"
"inline constexpr std::array<GlyphMetrics, MusicGlyphCount> Glyphs = {{\n${rows}}};\n\n"
"[[nodiscard]] constexpr const GlyphMetrics& metrics(MusicGlyph glyph) {\n"
"    return Glyphs[static_cast<std::size_t>(glyph)];\n}\n\n"
"} // namespace klanglupe::musicfont\n")
# Rewritten only when it changed, so that a new build compiles nothing anew.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
