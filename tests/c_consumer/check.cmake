# Installs the build tree at BUILD_DIR into a fresh prefix under WORK_DIR,
# builds the C consumer against it with C_COMPILER, untraced and traced, and
# runs both. MODE is "find_package": a C-only CMake project finds the
# package; or "pkg-config": the compiler alone, with strict C11 flags and what
# PKG_CONFIG gives for point_list and for point_list_trace. LIBDIR is the
# prefix's library directory. TRACE_CHECK checks the trace, whose file names
# are taken from SOURCE_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
set(PROGRAM ${WORK_DIR}/build/consumer)
if(MODE STREQUAL "find_package")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/build
                            -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_BUILD_TYPE=Release
                            -DCMAKE_PREFIX_PATH=${prefix}
                    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build
                    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
else()
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
    file(MAKE_DIRECTORY ${WORK_DIR}/build)
    # Builds main.c into the program with what pkg-config gives for the package.
    function(build_with package program)
        execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ${package} OUTPUT_VARIABLE flags
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        execute_process(COMMAND ${C_COMPILER} -std=c11 -Wall -Wextra -Wpedantic -Werror
                                ${CMAKE_CURRENT_LIST_DIR}/main.c ${flags}
                                -o ${WORK_DIR}/build/${program}
                        COMMAND_ERROR_IS_FATAL ANY)
    endfunction()
    build_with(point_list consumer)
    build_with(point_list_trace consumer_traced)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

# Traced, the same transcript, and a trace of every call.
set(PROGRAM ${WORK_DIR}/build/consumer_traced)
set(ENV{POINT_LIST_TRACE} ${WORK_DIR}/consumer.trace)
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)
execute_process(COMMAND ${TRACE_CHECK} ${WORK_DIR}/consumer.trace ${SOURCE_DIR}
                OUTPUT_VARIABLE checked RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT checked STREQUAL "343 records, changed between calls:\n")
    message(FATAL_ERROR "trace_check exited ${status}: ${checked}")
endif()
message(STATUS "the traced C consumer recorded each of its 343 calls")
