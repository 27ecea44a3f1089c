# Reads the C++ files of the tests for two things that make a test's result depend on the machine:
#
#  - Qt Test's checks (QVERIFY, QCOMPARE, QTRY_COMPARE, QFAIL, ...). Every test program runs
#    under GoogleTest, which never hears of them: a failing one records its failure with Qt's test
#    framework and returns from the test, which GoogleTest then reports as passed. A test waits
#    with lwtest::waitUntil and checks with EXPECT_* or ASSERT_*.
#  - Fixed sleeps (QThread::msleep, QTest::qWait, std::this_thread::sleep_for, usleep, sleep),
#    which guess how long a state takes to come: a fast machine's test does not wait for what it
#    needs, a loaded one's runs past it. A test waits for the state (lwtest::waitUntil in this
#    process, lwtest::pollUntil for another process's), or takes a platform interval from
#    PlatformIntervals.h. The one sleep of the tests is that of lwtest::pollUntil.
#
#   cmake -D DIR=<folder> [-D EXPECTED=<file>] -P CheckTestWaits.cmake
#
# Each line found is printed as "<path from DIR>:<line>: <what>". Without EXPECTED the check fails
# when it finds any; with it, when what it finds is not exactly the file's lines (the check's own
# test, on a folder of examples). Folders named "fixtures" are not read, but for DIR itself.
cmake_minimum_required(VERSION 3.25)

set(qt_checks
    "(^|[^A-Za-z0-9_])(Q(TRY_[A-Z_]+|VERIFY[A-Z0-9_]*|COMPARE[A-Z_]*|FAIL|SKIP|EXPECT_FAIL|FETCH|TEST|THROWS_[A-Z_]+)) *\\(")
set(sleeps "(QThread::(u|m)?sleep|QTest::qWait|sleep_for|sleep_until|(^|[^A-Za-z0-9_.>])u?sleep) *\\(")
# The poll of another process's state: the one place a test sleeps, between two looks.
set(allowed_sleeps "support/PollUntil.h")
# Lines that may sleep, as "file|what the line holds": a user's pause the designer measures with
# a clock of its own (a window's ticks, the X server's key repeat), which the end-to-end tests in
# another process cannot drive, and the listener's registration reaching the designer's
# accessibility bridge, of which nothing shows.
set(allowed_lines
    "lwdesigner/e2e/DesignerFixture.h|// a user's pause"
    "lwdesigner/e2e/DesignerFixture.h|// the designer hears that someone listens")

get_filename_component(DIR "${DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${DIR}" "${DIR}/*.cpp" "${DIR}/*.h")
list(SORT sources)
set(found "")
foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)fixtures/")
        continue()
    endif()
    file(READ "${DIR}/${source}" text)
    set(rules "")
    if(text MATCHES "${qt_checks}")
        list(APPEND rules qt)
    endif()
    if(text MATCHES "${sleeps}" AND NOT source IN_LIST allowed_sleeps)
        list(APPEND rules sleep)
    endif()
    if(NOT rules)
        continue()
    endif()
    # Lines, with the semicolons CMake would split them at kept as text.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(STRIP "${line}" code)
        if(code MATCHES "^//")
            continue() # a comment may name them
        endif()
        string(REGEX REPLACE "//.*$" "" code "${code}")
        if("qt" IN_LIST rules AND code MATCHES "${qt_checks}")
            list(APPEND found "${source}:${number}: Qt Test check ${CMAKE_MATCH_2}")
        endif()
        set(allowed FALSE)
        foreach(entry IN LISTS allowed_lines)
            string(REPLACE "|" ";" entry "${entry}")
            list(GET entry 0 file)
            list(GET entry 1 holds)
            string(FIND "${line}" "${holds}" at)
            if(source STREQUAL file AND at GREATER -1)
                set(allowed TRUE)
            endif()
        endforeach()
        if("sleep" IN_LIST rules AND NOT allowed AND code MATCHES "${sleeps}")
            string(REGEX MATCH "${sleeps}" sleep "${code}")
            string(REGEX REPLACE "^[^A-Za-z]+| *\\($" "" sleep "${sleep}")
            list(APPEND found "${source}:${number}: fixed sleep ${sleep}")
        endif()
    endforeach()
endforeach()

foreach(line IN LISTS found)
    message("${line}")
endforeach()
if(DEFINED EXPECTED)
    file(STRINGS "${EXPECTED}" expected)
    if(NOT found STREQUAL expected)
        string(REPLACE ";" "\n  " expected_text "${expected}")
        message(FATAL_ERROR "expected to find:\n  ${expected_text}")
    endif()
elseif(found)
    list(LENGTH found count)
    message(FATAL_ERROR "${count} lines check with Qt Test, which GoogleTest does not hear, or "
        "sleep a fixed time: wait for the state (lwtest::waitUntil, lwtest::pollUntil) and check "
        "with EXPECT_* or ASSERT_*")
endif()
