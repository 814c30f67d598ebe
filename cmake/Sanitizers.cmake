# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the build.
#
# Every error stops the program (-fno-sanitize-recover): a report that scrolls past in a
# passing test is no use. The leak suppressions of tests/sanitizers/lsan.supp and the runtime
# options are compiled into each executable instead of being handed over in environment
# variables, because tests start our programs as child processes, some of them as another user
# that cannot read the source tree: each process brings its own settings along.

set(ZANTO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

function(zanto_enable_sanitizers)
    add_compile_options(${ZANTO_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endfunction()

# An object library that holds the runtime defaults, generated from the suppression file so that
# the file stays the one place where suppressions are written down.
function(zanto_add_sanitizer_defaults)
    set(supp ${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${supp})
    file(READ ${supp} ZANTO_LSAN_SUPPRESSIONS)
    configure_file(${PROJECT_SOURCE_DIR}/tests/sanitizers/sanitizer_defaults.cpp.in
                   ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
    add_library(zanto_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
endfunction()

# Links the defaults into every executable defined so far in the folder and below it.
function(zanto_link_sanitizer_defaults dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE zanto_sanitizer_defaults)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        zanto_link_sanitizer_defaults(${subdir})
    endforeach()
endfunction()
