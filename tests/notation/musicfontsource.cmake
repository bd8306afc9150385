# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: the committed music font, its metadata and its licence (resources/musicfont) are
# the files of the npm package that the lock pins, as `npm ci` installed it into node_modules
# there (it checks the package against the lock's integrity). Says "skipped" where the package is
# not installed.
set(folder "${SOURCE_DIR}/resources/musicfont")
set(package "${folder}/node_modules/@vexflow-fonts/bravura")
if(NOT EXISTS "${package}/package.json")
    message("skipped: the package is not installed (npm ci in ${folder}; scripts/test.sh does it)")
    return()
endif()
file(READ "${folder}/package-lock.json" lock)
string(JSON locked GET "${lock}" packages "node_modules/@vexflow-fonts/bravura" version)
file(READ "${package}/package.json" manifest)
string(JSON installed GET "${manifest}" version)
if(NOT locked STREQUAL installed)
    message(FATAL_ERROR "the lock pins ${locked}, node_modules holds ${installed}: run npm ci")
endif()
foreach(pair "Bravura.otf=bravura.otf" "bravura_metadata.json=metadata.json" "OFL.txt=LICENSE.txt")
    string(REPLACE "=" ";" files "${pair}")
    list(GET files 0 committed)
    list(GET files 1 packaged)
    file(SHA256 "${folder}/${committed}" committedSum)
    file(SHA256 "${package}/${packaged}" packagedSum)
    if(NOT committedSum STREQUAL packagedSum)
        message(FATAL_ERROR "${committed} (${committedSum}) is not the package's ${packaged} "
                            "(${packagedSum}) of version ${locked}")
    endif()
    message("${committed}: ${committedSum}, as in the package ${locked}")
endforeach()
