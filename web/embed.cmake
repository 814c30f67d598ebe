# Puts the page together as one self-contained file: the style sheet and the scripts inline, the
# module as base64 text in the page, so that it opens from disk with no network.
# The catalogue's English (CATALOGUE, made from translations/zanto_en.ts by catalogue.py) is data
# in the page too.
#   cmake -DMODULE=zanto_core.wasm -DCATALOGUE=catalogue.json -DPAGE_DIR=web/page -DOUT=zanto.html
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
foreach(name IN ITEMS core.js editor.js main.js)
    file(READ ${PAGE_DIR}/${name} part)
    string(APPEND script "${part}\n")
endforeach()
# A script may not hold its own end tag.
string(FIND "${script}" "</script" inside)
if(NOT inside EQUAL -1)
    message(FATAL_ERROR "a page script holds </script")
endif()

file(READ ${CATALOGUE} catalogue)
string(REPLACE "/*CATALOGUE*/" "${catalogue}" page "${page}")
string(REPLACE "/*MODULE*/" "${module}" page "${page}")
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(RENAME ${OUT}.part ${OUT})
