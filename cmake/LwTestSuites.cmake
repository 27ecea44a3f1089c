# Lists the tests of one GoogleTest program and writes the ctest file that runs them one suite per
# process (a long suite in a few parts), run after the program is linked (see lw_test).
#   -D PROGRAM=<the test program> -D OUTPUT=<the ctest file to write> -D WORKDIR=<its folder>
#   -D CASES_PER_RUN=<the most cases one process runs>
#   -D SUITE_CASES=<suite>=<n>,...  the most cases one process runs of these suites (long cases)
# Starting a sanitizer test program costs about a second (relocation, mapping, the sanitizer's own
# start), more than most of its cases take, so one process per case spent most of the test run
# starting programs. ctest still names every failing case: GoogleTest prints each as
# "[  FAILED  ] Suite.Case" and ctest shows the output of every test that fails.

cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKDIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
endif()

# Only the names matter: the comments after them (type and value parameters) may hold anything,
# including the list separator.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "^DISABLED_|/DISABLED_")
            set(suite "")
        else()
            list(APPEND suites "${suite}")
            set(cases_${suite} "")
        endif()
    elseif(NOT suite STREQUAL "" AND line MATCHES "^  ([^ ]+)$")
        set(case "${CMAKE_MATCH_1}")
        if(NOT case MATCHES "^DISABLED_")
            list(APPEND cases_${suite} "${case}")
        endif()
    endif()
endforeach()

string(REPLACE "," ";" suite_limits "${SUITE_CASES}")
foreach(limit IN LISTS suite_limits)
    if(limit MATCHES "^(.+)=([1-9][0-9]*)$")
        set(cases_per_run_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    else()
        message(FATAL_ERROR "SUITE_CASES: '${limit}' is not <suite>=<number of cases>")
    endif()
endforeach()

function(bracket out text)
    set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

# Tests are named <program>/<suite>: programs may hold suites of the same name.
get_filename_component(program_name "${PROGRAM}" NAME)
set(script "")
set(names "")
bracket(program "${PROGRAM}")
bracket(workdir "${WORKDIR}")
foreach(suite IN LISTS suites)
    list(LENGTH cases_${suite} count)
    if(count EQUAL 0)
        continue()
    endif()
    # A long suite runs in parts of nearly equal size, so its cases still spread over the cores.
    set(per_run ${CASES_PER_RUN})
    if(DEFINED cases_per_run_${suite})
        set(per_run ${cases_per_run_${suite}})
    endif()
    math(EXPR parts "(${count} + ${per_run} - 1) / ${per_run}")
    math(EXPR last "${parts} - 1")
    foreach(part RANGE ${last})
        set(size ${count})
        if(parts EQUAL 1)
            set(name "${program_name}/${suite}")
            set(filter "${suite}.*")
        else()
            math(EXPR number "${part} + 1")
            set(name "${program_name}/${suite}:${number}of${parts}")
            math(EXPR first "${count} * ${part} / ${parts}")
            math(EXPR end "${count} * (${part} + 1) / ${parts}")
            math(EXPR end "${end} - 1")
            set(filter "")
            foreach(index RANGE ${first} ${end})
                list(GET cases_${suite} ${index} case)
                string(APPEND filter ":${suite}.${case}")
            endforeach()
            string(SUBSTRING "${filter}" 1 -1 filter)
            math(EXPR size "${end} - ${first} + 1")
        endif()
        bracket(quoted "${name}")
        # The cost orders a run without earlier times: the parts with most cases start first.
        string(APPEND script
            "add_test(${quoted} ${program} --gtest_filter=${filter})\n"
            "set_tests_properties(${quoted} PROPERTIES WORKING_DIRECTORY ${workdir} COST ${size}"
            " SKIP_RETURN_CODE 77)\n")
        list(APPEND names "${name}")
    endforeach()
endforeach()
set(quoted_names "")
foreach(name IN LISTS names)
    bracket(quoted "${name}")
    string(APPEND quoted_names " ${quoted}")
endforeach()
string(APPEND script "set(lw_suite_tests${quoted_names})\n")
file(WRITE "${OUTPUT}" "${script}")
