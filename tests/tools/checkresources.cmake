# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: runs GENERATOR into OUTPUT and fails unless it writes exactly the files committed
# in RESOURCES.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/icons")
execute_process(COMMAND "${GENERATOR}" --resources "${OUTPUT}" --icon-pngs "${OUTPUT}/icons"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
# ICON_SIZES: the sizes of the icon's PNGs, comma-separated.
set(names keyboard.bmp klanglupe.ico)
string(REPLACE "," ";" sizes "${ICON_SIZES}")
foreach(size IN LISTS sizes)
    list(APPEND names icons/klanglupe-${size}.png)
endforeach()
list(LENGTH sizes sizeCount)
if(sizeCount EQUAL 0)
    message(FATAL_ERROR "no icon sizes given (-DICON_SIZES=16,32,...)")
endif()
foreach(name IN LISTS names)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${name}" "${RESOURCES}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "resources/${name} is not what the generator writes; "
                            "run the regenerate_resources target and commit the result")
    endif()
endforeach()
