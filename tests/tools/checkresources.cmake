# Script mode: runs GENERATOR into OUTPUT and fails unless it writes exactly the files committed
# in RESOURCES.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/icons")
execute_process(COMMAND "${GENERATOR}" --resources "${OUTPUT}" --icon-pngs "${OUTPUT}/icons"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(name keyboard.bmp klanglupe.ico icons/klanglupe-16.png icons/klanglupe-32.png
             icons/klanglupe-48.png icons/klanglupe-64.png icons/klanglupe-128.png
             icons/klanglupe-256.png)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${name}" "${RESOURCES}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "resources/${name} is not what the generator writes; "
                            "run the regenerate_resources target and commit the result")
    endif()
endforeach()
