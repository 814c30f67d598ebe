# Run at installation: writes the desktop entries with the programs' folder of this installation
# in their Exec. Given ZANTO_ENTRIES (the *.desktop.in made at configuration),
# ZANTO_INSTALL_PROGRAMS and ZANTO_INSTALL_APPLICATIONS, both below CMAKE_INSTALL_PREFIX.
set(PROGRAMS "${CMAKE_INSTALL_PREFIX}/${ZANTO_INSTALL_PROGRAMS}")
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZANTO_INSTALL_APPLICATIONS}")
file(GLOB templates "${ZANTO_ENTRIES}/*.desktop.in")
foreach(template IN LISTS templates)
    get_filename_component(name "${template}" NAME)
    string(REGEX REPLACE "\\.in$" "" name "${name}")
    message(STATUS "Installing: ${destination}/${name}")
    configure_file("${template}" "${destination}/${name}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
