# Installs the build tree at BUILD_DIR into a fresh prefix under WORK_DIR,
# builds the C consumer against it with C_COMPILER and runs it. MODE is
# "find_package": a C-only CMake project finds the package; or "pkg-config":
# the compiler alone, with strict C11 flags and what PKG_CONFIG gives for
# point_list. LIBDIR is the prefix's library directory.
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
    execute_process(COMMAND ${PKG_CONFIG} --cflags --libs point_list OUTPUT_VARIABLE flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    file(MAKE_DIRECTORY ${WORK_DIR}/build)
    execute_process(COMMAND ${C_COMPILER} -std=c11 -Wall -Wextra -Wpedantic -Werror
                            ${CMAKE_CURRENT_LIST_DIR}/main.c ${flags} -o ${PROGRAM}
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)
