# Builds the batches fixture's LIBRARY in a fresh folder, then compiles each batched file alone with
# tools/unity-check --alone, as ./test does on the optimised tree. The build must succeed (a batch
# hides what a file lacks); the check must pass when FAILS is empty, and otherwise fail naming the
# file FAILS and saying SAID.
set(work ${WORK_DIR})
file(REMOVE_RECURSE ${work})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE_DIR} -B ${work} -G Ninja -DLW_PROJECT_DIR=${PROJECT_DIR}
        -DLIBRARY=${LIBRARY}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The fixture ${LIBRARY} did not configure:\n${output}\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The batches of ${LIBRARY} did not build:\n${output}\n${errors}")
endif()
# The compiler speaks plain English and quotes with apostrophes.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${PROJECT_DIR}/tools/unity-check --alone ${work}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE errors)
if(NOT FAILS)
    if(NOT status EQUAL 0 OR NOT said MATCHES "1 compiled, 0 failed")
        message(FATAL_ERROR "Each file of ${LIBRARY} compiles alone, but the check said:\n${said}\n${errors}")
    endif()
else()
    if(status EQUAL 0)
        message(FATAL_ERROR "The check passed ${LIBRARY}, whose ${FAILS} does not compile alone:\n${said}")
    endif()
    if(NOT said MATCHES "== [^\n]*/${LIBRARY}/${FAILS}\n[^\n]*${SAID}" OR NOT said MATCHES "1 compiled, 1 failed")
        message(FATAL_ERROR "Expected ${FAILS} told with \"${SAID}\"; the check said:\n${said}\n${errors}")
    endif()
endif()
file(REMOVE_RECURSE ${work})
