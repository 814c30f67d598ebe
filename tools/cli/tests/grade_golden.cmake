# Runs `zanto-cli grade` from the source folder, as a teacher would type it, and compares what it
# prints with a golden file. Arguments: -DCLI=<zanto-cli> -DSOURCE=<source folder>
# -DARGS=<arguments, ;-separated> -DSTATUS=<expected exit status> -DGOLDEN=<file> -DOUT=<file>
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CLI}" grade ${ARGS}
    WORKING_DIRECTORY "${SOURCE}"
    RESULT_VARIABLE status OUTPUT_FILE "${OUT}" ERROR_VARIABLE err)
if(NOT status STREQUAL "${STATUS}")
    message(FATAL_ERROR "zanto-cli grade ${ARGS}: status ${status}, expected ${STATUS}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${GOLDEN}" "${OUT}"
    RESULT_VARIABLE different)
if(different)
    file(READ "${OUT}" printed)
    message(FATAL_ERROR "zanto-cli grade ${ARGS} printed, unlike ${GOLDEN}:\n${printed}")
endif()
