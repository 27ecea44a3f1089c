# Build helpers shared by every folder.

# lw_library(<target> [QT] [DEPS <targets>...])
# One static library from the sources of the calling folder (not its subfolders).
# QT turns on moc for the folder's QObject classes, and uic for its Qt Designer forms (*.ui) when
# the folder has any.
function(lw_library target)
    cmake_parse_arguments(A "QT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(forms "")
    if(A_QT)
        file(GLOB forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    endif()
    add_library(${target} STATIC ${sources} ${forms})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${A_DEPS})
    if(A_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
    if(LW_LIBRARY_UNITY)
        lw_unity_batches(${target} ${PROJECT_SOURCE_DIR}/src/unity-alone.txt 16)
    endif()
    if(forms)
        # The forms' generated headers are part of the classes' headers, so users see them too.
        set_target_properties(${target} PROPERTIES AUTOUIC ON)
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
    endif()
endfunction()

# lw_unity_batches(<target> <alone list> <batch size>)
# Compiles a target's files <batch size> to a batch (a unity build): the files of a batch share one
# compile of the headers they include. They also share one translation unit, so their file-local
# names (anonymous namespaces, statics) must differ; GCC's subobject-linkage warning, meant for
# headers, takes every file after the first for one. A file whose file-local names clash with a
# batch mate's is compiled alone: it is listed in the alone list (tools/unity-check finds them). So is
# a file with compile options of its own.
# The batch files are written here rather than by CMake's UNITY_BUILD, whose batch files include
# each source by its absolute path: the compiler cache hashes that text, so a clone in another folder
# (as CI makes) would miss the cache for every batch. Ours include the sources by their path from
# the build folder, the same in every clone.
function(lw_unity_batches target alone_list batch_size)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    file(STRINGS ${alone_list} alone REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${alone_list})
    list(TRANSFORM alone PREPEND ${PROJECT_SOURCE_DIR}/)
    # Written once the folder's list file has run, so that a file's own options set after the
    # target are seen.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL lw_write_unity_batches [[${target}]] [[${alone}]] ${batch_size})")
endfunction()

function(lw_write_unity_batches target alone batch_size)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
    set(batched "")
    # The target's files, with those added after it was made.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources REPLACE "^([^/])" "${CMAKE_CURRENT_SOURCE_DIR}/\\1")
    foreach(source IN LISTS sources)
        set(own "")
        foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
            get_source_file_property(value ${source} ${property})
            if(value)
                set(own ON)
            endif()
        endforeach()
        # Sources generated in the build folder are left to CMake, which knows when they are made.
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE ours)
        if(ours AND NOT source IN_LIST alone AND NOT own)
            list(APPEND batched ${source})
        endif()
    endforeach()
    if(NOT batched)
        return()
    endif()
    set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
    set(batches "")
    list(LENGTH batched count)
    set(first 0)
    while(first LESS count)
        list(SUBLIST batched ${first} ${batch_size} batch_sources)
        set(text "")
        foreach(source IN LISTS batch_sources)
            file(RELATIVE_PATH path ${folder} ${source})
            string(APPEND text "#include \"${path}\"\n")
        endforeach()
        list(LENGTH batches number)
        set(batch ${folder}/unity_${number}.cpp)
        # Rewritten only when its text changes, so that configuring again compiles nothing.
        file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
        list(APPEND batches ${batch})
        math(EXPR first "${first} + ${batch_size}")
    endwhile()
    target_sources(${target} PRIVATE ${batches})
endfunction()

# lw_test_code_options(<target> <level>)
# The tests' own code is compiled with less optimisation in the sanitizer build: every check of
# the sanitizers and the compiler's warnings stay, and the test programs, most of the build's
# compiling, compile in about two thirds of the time; the libraries they test keep -O1. The test
# programs' files, mostly calls and checks, are compiled at -O0 (a tenth less again than -Og); the
# support code they share, which reads and compares whole pages and files, at -Og.
function(lw_test_code_options target level)
    if(LW_SANITIZE)
        target_compile_options(${target} PRIVATE ${level})
    endif()
endfunction()

# lw_test_paths(<target> <name> <path> [<name> <path>]...)
# Compile definitions naming files and folders of the build and the sources to a test program:
# each <name> is defined as the string of <path> from the program's folder (bin), which
# lwtest::buildPath() makes whole when the test runs. The compiled text then holds no folder of the
# clone it was built in, and the compiler cache serves a clone in any other folder.
function(lw_test_paths target)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name path)
        target_compile_definitions(${target} PRIVATE
            "${name}=\"$<PATH:RELATIVE_PATH,${path},${CMAKE_RUNTIME_OUTPUT_DIRECTORY}>\"")
    endwhile()
endfunction()

# lw_test_support(<target> SOURCES <files>... [DEPS <targets>...] [OBJECT])
# Support code that several test programs share (readers, fixtures, drawing helpers), compiled
# once as a static library that those programs link (OBJECT: an object library, for a file whose
# static initialiser must run in every program that links it). Paths are relative to the calling
# folder, whose own program leaves these files out; users get the folder on their include path.
function(lw_test_support target)
    cmake_parse_arguments(A "OBJECT" "" "SOURCES;DEPS" ${ARGN})
    set(kind STATIC)
    if(A_OBJECT)
        set(kind OBJECT)
    endif()
    list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    add_library(${target} ${kind} ${A_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC lw_test_common ${A_DEPS} GTest::gtest GTest::gmock)
    lw_test_code_options(${target} -Og)
    set_property(GLOBAL APPEND PROPERTY LW_TEST_SUPPORT_SOURCES ${A_SOURCES})
endfunction()

# lw_test(<target> [MAIN core|gui|widgets] [DEPS <targets>...] [PROPERTIES <name value>...]
#         [SUITE_CASES <suite>=<n>...])
# One GoogleTest program from the *.cpp files of the calling folder. MAIN chooses the
# application object the shared test main creates (core: none); PROPERTIES are given to every
# test of the program (FIXTURES_REQUIRED for a server the tests need). SUITE_CASES runs a suite
# of long cases in parts of at most n cases (LW_TEST_CASES_PER_RUN otherwise), so that no part
# comes near ctest's time limit on a loaded machine.
function(lw_test target)
    cmake_parse_arguments(A "" "MAIN" "DEPS;PROPERTIES;SUITE_CASES" ${ARGN})
    if(NOT A_MAIN)
        set(A_MAIN core)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # Support code that a library of lw_test_support holds is compiled there, once.
    get_property(shared GLOBAL PROPERTY LW_TEST_SUPPORT_SOURCES)
    if(shared)
        list(REMOVE_ITEM sources ${shared})
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE lw_test_main_${A_MAIN} ${A_DEPS} GTest::gtest GTest::gmock)
    # A test program starts once per suite (600 starts a run): linked at a fixed address it has
    # no relocations of its own to apply at each start (about 80 ms of processor time less a start
    # under the sanitizers). The programs users get stay position-independent.
    target_link_options(${target} PRIVATE -no-pie)
    lw_test_code_options(${target} -O0)
    # Most of a test file's compiling is the headers of GoogleTest and Qt it includes: eight
    # files compiled as one share them (lw_unity_batches; files compiled alone are listed in
    # tests/unity-alone.txt). LW_TEST_UNITY=OFF compiles every test file alone, which also shows an
    # include a file lacks but a batch mate supplies.
    if(LW_TEST_UNITY)
        lw_unity_batches(${target} ${PROJECT_SOURCE_DIR}/tests/unity-alone.txt 8)
    endif()
    # The tests are listed when the program is linked, in parallel with the rest of the build;
    # listed when ctest starts, the programs would be run one after another before any test.
    # ctest runs one process per suite (a long suite in parts): see LwTestSuites.cmake.
    set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    list(JOIN A_SUITE_CASES "," suite_cases)
    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS ${listed}
        COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D OUTPUT=${listed}
            -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D CASES_PER_RUN=${LW_TEST_CASES_PER_RUN}
            "-DSUITE_CASES=${suite_cases}"
            -P ${LW_TEST_SUITES_SCRIPT}
        VERBATIM)
    set(properties "")
    foreach(value IN LISTS A_PROPERTIES)
        string(APPEND properties " [==[${value}]==]")
    endforeach()
    set(loader ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
    set(text "if(EXISTS [==[${listed}]==])\n    include([==[${listed}]==])\n")
    if(A_PROPERTIES)
        string(APPEND text "    if(lw_suite_tests)\n"
            "        set_tests_properties(\${lw_suite_tests} PROPERTIES${properties})\n    endif()\n")
    endif()
    string(APPEND text "else()\n    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
    file(WRITE ${loader} "${text}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${loader})
    # The test environment is set by a script ctest reads before it runs the tests: a list
    # handed to gtest_discover_tests as one ENVIRONMENT value loses all but its first entry.
    set(script "")
    foreach(entry IN LISTS LW_TEST_ENVIRONMENT)
        string(FIND "${entry}" "=" at)
        string(SUBSTRING "${entry}" 0 ${at} name)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${entry}" ${at} -1 value)
        string(APPEND script "set(ENV{${name}} [==[${value}]==])\n")
    endforeach()
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${file} "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# The most cases of one suite that one test process runs (see LwTestSuites.cmake).
set(LW_TEST_CASES_PER_RUN 8)
set(LW_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/LwTestSuites.cmake)

# The Data tree the programs ship with, assembled beside them in the build (see
# src/foundation/CMakeLists.txt). Folders that generate shipped files write them below it.
set(LW_SHIPPED_DATA_DIR ${CMAKE_BINARY_DIR}/bin/Data)

# lw_soname(<variable> <library file>)
# The file name the loader knows a shared library by (its SONAME, e.g. libcups.so.2), for the
# libraries the program opens on first use (platform/dynload).
function(lw_soname variable library)
    execute_process(COMMAND objdump -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
    if(failed OR NOT found)
        message(FATAL_ERROR "No SONAME found in ${library}")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
