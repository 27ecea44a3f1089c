# Builds the batches fixture's LIBRARY in a fresh folder, then compiles each batched file alone with
# tools/unity-check --alone, as ./test does on the optimised tree. The build must succeed (a batch
# hides what a file lacks); the check must pass when FAILS is empty, and otherwise fail naming the
# file FAILS and saying SAID.
# With RECORD set, a first check writes the record of the files that compile alone (--record
# --write-record); then, when EDIT names a file of the library, its includes are taken out and the
# library built again (its batch mate still hides what it lacks); the second check reads the record.
# FROM_RECORD is how many files that check must take from the record without compiling them.
set(work ${WORK_DIR})
file(REMOVE_RECURSE ${work})
file(COPY ${FIXTURE_DIR}/ DESTINATION ${work}/source)

function(build_fixture)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${work}/source -B ${work}/build -G Ninja
            -DLW_PROJECT_DIR=${PROJECT_DIR} -DLIBRARY=${LIBRARY}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The fixture ${LIBRARY} did not configure:\n${output}\n${errors}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The batches of ${LIBRARY} did not build:\n${output}\n${errors}")
    endif()
endfunction()

# The compiler speaks plain English and quotes with apostrophes.
function(check_alone)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${PROJECT_DIR}/tools/unity-check --alone ${ARGN}
            ${work}/build
        RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE errors)
    set(status ${status} PARENT_SCOPE)
    set(said "${said}${errors}" PARENT_SCOPE)
endfunction()

build_fixture()
set(record_options "")
if(RECORD)
    set(record_options --record ${work}/record.txt)
    check_alone(${record_options} --write-record)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The first check of ${LIBRARY} failed:\n${said}")
    endif()
    if(EDIT)
        file(READ ${work}/source/src/${LIBRARY}/${EDIT} text)
        string(REGEX REPLACE "#include [^\n]*\n" "" text "${text}")
        file(WRITE ${work}/source/src/${LIBRARY}/${EDIT} "${text}")
        build_fixture()
    endif()
endif()
check_alone(${record_options})
if(NOT FAILS)
    if(NOT status EQUAL 0 OR NOT said MATCHES "0 failed")
        message(FATAL_ERROR "Each file of ${LIBRARY} compiles alone, but the check said:\n${said}")
    endif()
else()
    if(status EQUAL 0)
        message(FATAL_ERROR "The check passed ${LIBRARY}, whose ${FAILS} does not compile alone:\n${said}")
    endif()
    if(NOT said MATCHES "== [^\n]*/${LIBRARY}/${FAILS}\n[^\n]*${SAID}" OR NOT said MATCHES "1 compiled, 1 failed")
        message(FATAL_ERROR "Expected ${FAILS} told with \"${SAID}\"; the check said:\n${said}")
    endif()
endif()
if(RECORD)
    if(NOT said MATCHES ", ${FROM_RECORD} unchanged since the record")
        message(FATAL_ERROR "Expected ${FROM_RECORD} files taken from the record; the check said:\n${said}")
    endif()
elseif(NOT said MATCHES "1 compiled")
    message(FATAL_ERROR "Expected the one batched file compiled alone; the check said:\n${said}")
endif()
file(REMOVE_RECURSE ${work})
