# The target "programs" builds every program of the workbench and nothing of the tests or the
# benchmarks: what the build would link from scratch, asked of make without running anything.
#   cmake -DBUILD_DIR=... -DPROGRAMS="ZANTO;asm;..." -P programs_target_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target programs -- -n -B
    OUTPUT_VARIABLE plan ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "no target \"programs\" to build:\n${errors}")
endif()

string(REGEX MATCHALL "CMakeFiles/[^/ ]+\\.dir/link\\.txt" links "${plan}")
set(linked)
foreach(link IN LISTS links)
    string(REGEX REPLACE "CMakeFiles/([^/ ]+)\\.dir/link\\.txt" "\\1" name "${link}")
    list(APPEND linked ${name})
endforeach()
list(REMOVE_DUPLICATES linked)

foreach(program IN LISTS PROGRAMS)
    if(NOT program IN_LIST linked)
        message(FATAL_ERROR "the target \"programs\" does not build ${program}; it links: ${linked}")
    endif()
endforeach()
foreach(name IN LISTS linked)
    if(name IN_LIST PROGRAMS)
        continue()
    endif()
    # Everything else must be a library of the programs, not of the tests or the benchmarks.
    if(NOT name MATCHES "^zanto_" OR name MATCHES "test|_bench$|e2e|monkey|fuzz")
        message(FATAL_ERROR "the target \"programs\" also builds ${name}")
    endif()
endforeach()
list(LENGTH linked count)
message(STATUS "programs: ${count} targets linked, none of them a test or a benchmark")
