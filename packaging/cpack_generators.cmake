# Read by CPack before it makes each package: the Debian package takes in the
# component "debian" as well, the files that Debian's system puts outside
# the prefix, from the same build tree and project as the rest.
if(CPACK_GENERATOR STREQUAL "DEB")
    list(SUBLIST CPACK_INSTALL_CMAKE_PROJECTS 0 2 build_and_project)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build_and_project} debian /)
endif()
