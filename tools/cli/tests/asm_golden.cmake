# Runs `zanto-cli asm` on a source with one mark of every kind, from the folder it lies in as a
# student would type it, and compares standard error (or, with --json, standard output) with a
# golden file. Arguments: -DCLI=<zanto-cli> -DSOURCE=<.asm> -DWORK=<scratch folder>
# -DARGS=<further arguments, ;-separated> -DSTREAM=<err|out> -DGOLDEN=<file>
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${SOURCE}" NAME)
file(COPY "${SOURCE}" DESTINATION "${WORK}")
execute_process(COMMAND "${CLI}" asm ${ARGS} "${name}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status OUTPUT_FILE "${WORK}/out.txt" ERROR_FILE "${WORK}/err.txt")
if(NOT status STREQUAL "1")
    file(READ "${WORK}/err.txt" err)
    message(FATAL_ERROR "zanto-cli asm ${ARGS} ${name}: status ${status}, expected 1\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${GOLDEN}" "${WORK}/${STREAM}.txt"
    RESULT_VARIABLE different)
if(different)
    file(READ "${WORK}/${STREAM}.txt" printed)
    message(FATAL_ERROR "zanto-cli asm ${ARGS} ${name} printed, unlike ${GOLDEN}:\n${printed}")
endif()
