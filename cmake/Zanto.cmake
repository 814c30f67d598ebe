# Helpers shared by every folder of the workbench.

# Programs are laid out in the build tree exactly as they are installed:
# ZANTO and zanto-cli at the top, the assembler in Assembler/, the trainers
# in Parts/, the device programs in IOparts/. Installed, that folder is
# ZANTO_INSTALL_PROGRAMS below the prefix (/usr/lib/zanto in the package),
# and bin/ holds zanto and zanto-cli as links into it.
set(ZANTO_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)
set(ZANTO_INSTALL_PROGRAMS lib/zanto CACHE STRING "Folder of the workbench's programs, below the install prefix")
# Folders made by the installation get the permissions a package wants, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(zanto_program target)
    cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    if(ARG_FOLDER)
        set(dir ${ZANTO_RUNTIME_DIR}/${ARG_FOLDER})
        set(dest ${ZANTO_INSTALL_PROGRAMS}/${ARG_FOLDER})
    else()
        set(dir ${ZANTO_RUNTIME_DIR})
        set(dest ${ZANTO_INSTALL_PROGRAMS})
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
    install(TARGETS ${target} RUNTIME DESTINATION ${dest})
    # Gathered for the target "programs" (zanto_add_programs_target).
    set_property(GLOBAL APPEND PROPERTY ZANTO_PROGRAMS ${target})
endfunction()

# The target "programs": every program of the workbench and nothing else, no test and no
# benchmark, for starting the simulator on a fresh machine without waiting for the tests
# (scripts/run). Called once, after every folder has declared its programs.
function(zanto_add_programs_target)
    get_property(programs GLOBAL PROPERTY ZANTO_PROGRAMS)
    add_custom_target(programs DEPENDS ${programs})
    # The programs' catalogue of texts in other languages, which they load at start.
    if(TARGET zanto_catalogue)
        add_dependencies(programs zanto_catalogue)
    endif()
endfunction()

# A GoogleTest program of plain C++ cases, labelled "unit".
function(zanto_unit_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    # Cases of parameterised tests are listed by the names their generators give, without the
    # printed parameter value that would follow them.
    gtest_discover_tests(${target} NO_PRETTY_VALUES PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()

# A Qt Test program that drives real windows on the offscreen platform, labelled "window".
# UNPRIVILEGED runs it as an ordinary user when the tests run as root, for tests
# that need file permissions to be obeyed.
function(zanto_window_test target)
    cmake_parse_arguments(ARG "UNPRIVILEGED" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    if(ARG_UNPRIVILEGED)
        add_test(NAME ${target}
            COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-unprivileged.sh $<TARGET_FILE:${target}>)
    else()
        add_test(NAME ${target} COMMAND ${target})
    endif()
    set_tests_properties(${target} PROPERTIES LABELS window TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;ZANTO_BIN=${ZANTO_RUNTIME_DIR}")
endfunction()
