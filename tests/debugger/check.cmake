# Builds the debugger test program, as C and as C++, as another project would,
# and runs views_test.sh on both. MODE is "installed": install the build tree
# at BUILD_DIR into a fresh prefix and build this folder's project against it
# through find_package, in BUILD_TYPE; "subdirectory": the same project adds
# the sources at SOURCE_DIR; or "pkg-config": the compilers alone, -O2 -g,
# with what PKG_CONFIG gives for point_list. LLDB imports the formatter from
# the prefix, or from the sources. WORK_DIR is scratch space, LIBDIR the
# prefix's library directory.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
if(MODE STREQUAL "subdirectory")
    set(formatter ${SOURCE_DIR}/point_list_debug/point_list_printers.py)
else()
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    set(formatter ${prefix}/share/point_list/lldb/point_list_printers.py)
    foreach(installed ${formatter} ${prefix}/share/point_list/point_list.natvis)
        if(NOT EXISTS ${installed})
            message(FATAL_ERROR "not installed: ${installed}")
        endif()
    endforeach()
endif()

if(MODE STREQUAL "pkg-config")
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
    execute_process(COMMAND ${PKG_CONFIG} --cflags --libs point_list OUTPUT_VARIABLE flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    file(MAKE_DIRECTORY ${build})
    execute_process(COMMAND ${C_COMPILER} -std=c11 -O2 -g ${CMAKE_CURRENT_LIST_DIR}/stops.c
                            ${flags} -o ${build}/stops_c
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CXX_COMPILER} -std=c++17 -O2 -g ${CMAKE_CURRENT_LIST_DIR}/stops.cpp
                            ${flags} -o ${build}/stops_cpp
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    set(project_args -S ${CMAKE_CURRENT_LIST_DIR} -B ${build} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
    if(MODE STREQUAL "installed")
        list(APPEND project_args -DCMAKE_PREFIX_PATH=${prefix})
    else()
        list(APPEND project_args -DPOINT_LIST_SOURCE_DIR=${SOURCE_DIR})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} ${project_args} COMMAND_ERROR_IS_FATAL ANY
                    OUTPUT_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} COMMAND_ERROR_IS_FATAL ANY
                    OUTPUT_QUIET)
endif()

execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/views_test.sh ${formatter}
                        ${build}/stops_c ${build}/stops_cpp
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the debuggers did not show the list as expected")
endif()
