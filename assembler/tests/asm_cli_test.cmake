# Runs `zanto-cli asm` on sources of every kind and checks exit status, output and files; then
# assembles each example program and compares the result with the .hex shipped beside it.
# Arguments: -DCLI=<zanto-cli> -DEXAMPLES=<examples folder> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

# run_asm(<file> <expected status>) leaves the output in OUT and ERR.
function(run_asm file expected)
    execute_process(COMMAND "${CLI}" asm "${file}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status STREQUAL "${expected}")
        fail("zanto-cli asm ${file}: status ${status}, expected ${expected}\n${out}\n${err}")
    endif()
    set(OUT "${out}" PARENT_SCOPE)
    set(ERR "${err}" PARENT_SCOPE)
endfunction()

function(expect_file path)
    if(NOT EXISTS "${path}")
        fail("${path} was not written")
    endif()
endfunction()

function(expect_no_file path)
    if(EXISTS "${path}")
        fail("${path} should not exist")
    endif()
endfunction()

# A good source: both files, status 0, the closing message.
file(WRITE "${WORK}/GOOD.asm" ";good\r\nLD 30\r\nST 31\r\nHALT\r\n")
run_asm("${WORK}/GOOD.asm" 0)
expect_file("${WORK}/GOOD.hex")
expect_file("${WORK}/GOOD.log")
file(READ "${WORK}/GOOD.hex" hex HEX)
# "good" CR LF "9E" CR LF "BF" CR LF "FF" CR LF
if(NOT hex STREQUAL "676f6f640d0a39450d0a42460d0a46460d0a")
    fail("GOOD.hex holds ${hex}")
endif()
if(NOT OUT MATCHES "アセンブルが完了しました．")
    fail("no closing message: ${OUT}")
endif()

# Old-style line ends (a lone CR) and form feeds are text: status 0, the same machine code.
string(ASCII 12 formfeed)
file(WRITE "${WORK}/OLDCR.asm" ";good\rLD 30\r${formfeed}ST 31\r\r\nHALT\r")
run_asm("${WORK}/OLDCR.asm" 0)
file(READ "${WORK}/OLDCR.hex" hex HEX)
if(NOT hex STREQUAL "676f6f640d0a39450d0a42460d0a46460d0a")
    fail("OLDCR.hex holds ${hex}")
endif()

# Longer than the memory: status 0, every word written, the closing message on standard output
# and a warning that counts the words beyond 1DH on standard error.
string(REPEAT "HALT\r\n" 33 long_program)
file(WRITE "${WORK}/OVER.asm" ";over\r\n${long_program}")
run_asm("${WORK}/OVER.asm" 0)
file(READ "${WORK}/OVER.hex" over HEX)
# "over" CR LF, then "FF" CR LF 33 times
string(REPEAT "46460d0a" 33 over_words)
if(NOT over STREQUAL "6f7665720d0a${over_words}")
    fail("OVER.hex holds ${over}")
endif()
if(NOT OUT MATCHES "アセンブルが完了しました．" OR OUT MATCHES "警告")
    fail("standard output: ${OUT}")
endif()
if(NOT ERR MATCHES "OVER.asm:32:1: warning: プログラムが30語を超えています．アドレス1DHより後の3語は")
    fail("no warning on standard error: ${ERR}")
endif()
run_asm("${WORK}/GOOD.asm" 0)
if(NOT ERR STREQUAL "")
    fail("a program within the memory gets a warning: ${ERR}")
endif()

# Errors: status 1, the log and the error lines, an older machine-code file left alone.
file(WRITE "${WORK}/BAD.asm" "ADD 1\r\nMOV 2\r\nJPC NOWHERE\r\n")
file(WRITE "${WORK}/BAD.hex" "old\r\n")
run_asm("${WORK}/BAD.asm" 1)
expect_file("${WORK}/BAD.log")
file(READ "${WORK}/BAD.hex" old HEX)
if(NOT old STREQUAL "6f6c640d0a")
    fail("BAD.hex was replaced")
endif()
if(NOT ERR MATCHES "アドレス1に文法エラーがあります．" OR
   NOT ERR MATCHES "アドレス2と一致するラベルがありません．")
    fail("error lines missing: ${ERR}")
endif()
if(NOT OUT MATCHES "エラーがあります．機械語ファイルは作られません．")
    fail("no closing message: ${OUT}")
endif()

# A log that cannot be written: status 4, and the error lines reach standard error all the same.
file(WRITE "${WORK}/NOLOG.asm" "ADD 1\r\nMOV 2\r\n")
file(MAKE_DIRECTORY "${WORK}/NOLOG.log")
run_asm("${WORK}/NOLOG.asm" 4)
expect_no_file("${WORK}/NOLOG.hex")
if(NOT ERR MATCHES "アドレス1に文法エラーがあります．")
    fail("the error lines are lost with the log: ${ERR}")
endif()

# Refused: status 3, nothing written.
file(WRITE "${WORK}/EMPTY.asm" "")
run_asm("${WORK}/EMPTY.asm" 3)
expect_no_file("${WORK}/EMPTY.log")
expect_no_file("${WORK}/EMPTY.hex")

string(REPEAT "HALT\r\n" 102 long)
file(WRITE "${WORK}/LONG.asm" "${long}")
run_asm("${WORK}/LONG.asm" 3)
expect_no_file("${WORK}/LONG.log")
if(NOT ERR MATCHES "102")
    fail("the refusal does not name line 102: ${ERR}")
endif()

run_asm("${WORK}/MISSING.asm" 3)
expect_no_file("${WORK}/MISSING.log")

file(WRITE "${WORK}/ab" "HALT\r\n")
run_asm("${WORK}/ab" 3)
expect_no_file("${WORK}/hex")

# Bad arguments: status 2.
execute_process(COMMAND "${CLI}" asm RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status STREQUAL "2")
    fail("zanto-cli asm without a file: status ${status}")
endif()

# The example programs assemble byte for byte into the .hex shipped beside them.
file(GLOB sources "${EXAMPLES}/*.asm")
list(LENGTH sources count)
if(count LESS 4)
    fail("only ${count} example sources in ${EXAMPLES}")
endif()
foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME_WE)
    file(COPY "${source}" DESTINATION "${WORK}/examples")
    run_asm("${WORK}/examples/${name}.asm" 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
        "${WORK}/examples/${name}.hex" "${EXAMPLES}/${name}.hex" RESULT_VARIABLE differs)
    if(differs)
        fail("examples/${name}.hex differs from what ${name}.asm assembles to")
    endif()
endforeach()
