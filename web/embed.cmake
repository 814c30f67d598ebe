# Puts the page together as one self-contained file: the style sheet and the scripts inline, the
# module as base64 text in the page, so that it opens from disk with no network.
# The catalogue's English (CATALOGUE, made from translations/zanto_en.ts by catalogue.py) is data
# in the page too.
#   cmake -DMODULE=zanto_core.wasm -DCATALOGUE=catalogue.json -DPAGE_DIR=web/page
#         -DEXAMPLES_DIR=examples -DOUT=zanto.html
#         -P embed.cmake
cmake_minimum_required(VERSION 3.25)
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w0 ${MODULE} OUTPUT_VARIABLE module RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "base64 of ${MODULE} failed")
endif()

file(READ ${PAGE_DIR}/zanto.html page)
file(READ ${PAGE_DIR}/zanto.css style)
set(script "")
foreach(name IN ITEMS core.js unsaved.js keep.js fit.js touch.js compact.js trainers.js examples.js menu_keys.js pad_keys.js
        editor.js exercise_detail.js exercise_watch.js main.js)
    file(READ ${PAGE_DIR}/${name} part)
    string(APPEND script "${part}\n")
endforeach()
# The grading worker's script: the module's interface and the worker, run from a blob.
set(worker "")
foreach(name IN ITEMS core.js grader_worker.js)
    file(READ ${PAGE_DIR}/${name} part)
    string(APPEND worker "${part}\n")
endforeach()
# A script may not hold its own end tag.
string(FIND "${script}${worker}" "</script" inside)
if(NOT inside EQUAL -1)
    message(FATAL_ERROR "a page script holds </script")
endif()

file(READ ${CATALOGUE} catalogue)
string(REPLACE "/*CATALOGUE*/" "${catalogue}" page "${page}")

# The page's policy lets nothing in from anywhere: its own inline script and style, by their
# hashes, the module's compilation, and pictures made in the page (canvas data:, blob:).
function(sha256_base64 text out)
    string(SHA256 hex "${text}")
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(bits "")
    set(result "")
    # 32 bytes: ten groups of three bytes and one of two, padded with "=".
    foreach(i RANGE 0 62 6)
        string(SUBSTRING "${hex}" ${i} 6 group)
        string(LENGTH "${group}" length)
        if(length EQUAL 4)
            set(group "${group}00")
        endif()
        math(EXPR value "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 char)
            string(APPEND result "${char}")
        endforeach()
    endforeach()
    string(SUBSTRING "${result}" 0 43 result)
    set(${out} "${result}=" PARENT_SCOPE)
endfunction()
sha256_base64("${script}" script_hash)
sha256_base64("${style}" style_hash)
set(policy "default-src 'none'; script-src 'sha256-${script_hash}' 'wasm-unsafe-eval'; style-src 'sha256-${style_hash}'; img-src data: blob:; worker-src blob:; base-uri 'none'; form-action 'none'")
# The page for a web host (SITE) also names its manifest and registers its service worker, both
# from its own origin.
set(head "")
if(SITE)
    set(policy "${policy}; manifest-src 'self'")
    string(REPLACE "worker-src blob:" "worker-src blob: 'self'" policy "${policy}")
    string(REPLACE "img-src data: blob:" "img-src data: blob: 'self'" policy "${policy}")
    set(head "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n<link rel=\"icon\" href=\"zanto.svg\">")
endif()
string(REPLACE "<!--HEAD-->" "${head}" page "${page}")
string(REPLACE "/*POLICY*/" "${policy}" page "${page}")

# The examples, each file as base64 text by its name.
set(examples "{")
file(GLOB example_files ${EXAMPLES_DIR}/*.hex ${EXAMPLES_DIR}/*.asm ${EXAMPLES_DIR}/*-exercise.json)
list(SORT example_files)
foreach(example IN LISTS example_files)
    execute_process(COMMAND ${BASE64} -w0 ${example} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "base64 of ${example} failed")
    endif()
    get_filename_component(example_name ${example} NAME)
    if(NOT examples STREQUAL "{")
        string(APPEND examples ",")
    endif()
    string(APPEND examples "\"${example_name}\":\"${encoded}\"")
endforeach()
string(APPEND examples "}")
string(REPLACE "/*EXAMPLES*/" "${examples}" page "${page}")

string(REPLACE "/*MODULE*/" "${module}" page "${page}")
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*WORKER*/" "${worker}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(RENAME ${OUT}.part ${OUT})
