# Configures the fixture tree of LIBRARIES (and the INCLUDES of their files), or the folder of
# MODULES, in a fresh folder and checks the outcome: with CYCLE and REFUSED empty the configuration must succeed; otherwise it must
# fail, naming CYCLE, or saying REFUSED (an include against the layering).
set(work ${WORK_DIR})
file(REMOVE_RECURSE ${work})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE_DIR} -B ${work} -G Ninja -DLW_PROJECT_DIR=${PROJECT_DIR}
        "-DLIBRARIES=${LIBRARIES}" "-DINCLUDES=${INCLUDES}" "-DMODULES=${MODULES}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(CYCLE)
    if(status EQUAL 0)
        message(FATAL_ERROR "The tree \"${LIBRARIES}${MODULES}\" was accepted; expected the cycle ${CYCLE}")
    endif()
    # The message is wrapped to the terminal's width: compared with its blanks run together.
    string(REGEX REPLACE "[ \n]+" " " said "${errors}")
    string(FIND "${said}" "in a cycle: ${CYCLE} Call Stack" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Expected the cycle \"${CYCLE}\" named; the configuration said:\n${errors}")
    endif()
elseif(REFUSED)
    if(status EQUAL 0)
        message(FATAL_ERROR "The includes \"${INCLUDES}\" were accepted; expected: ${REFUSED}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " said "${errors}")
    string(FIND "${said}" "${REFUSED}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Expected \"${REFUSED}\"; the configuration said:\n${errors}")
    endif()
else()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The tree \"${LIBRARIES}\" was refused:\n${output}\n${errors}")
    endif()
endif()
file(REMOVE_RECURSE ${work})
