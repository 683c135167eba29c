# Read before project(), which would otherwise stop on a preset's missing
# cross toolchain with "Could not find toolchain file", or a compiler not
# found, and errors that follow from it: says instead, as configuring says
# of every other part, which Debian package brings it.
if(CMAKE_TOOLCHAIN_FILE MATCHES "/emscripten/" AND NOT EXISTS "${CMAKE_TOOLCHAIN_FILE}")
    message(FATAL_ERROR "point_list: the web page needs emscripten, which was not found "
                        "(apt-get install emscripten)")
endif()
if(CMAKE_TOOLCHAIN_FILE MATCHES "/mingw-w64-x86_64\\.cmake$")
    find_program(POINT_LIST_MINGW_CXX x86_64-w64-mingw32-g++-posix)
    if(NOT POINT_LIST_MINGW_CXX)
        message(FATAL_ERROR "point_list: the Windows builds need mingw-w64, which was not found "
                            "(apt-get install g++-mingw-w64-x86-64-posix)")
    endif()
endif()
