# Builds the consumer project against the point list library and runs it.
# MODE is "installed": install the build tree at BUILD_DIR into a fresh
# prefix and find_package it; or "subdirectory": add the sources at
# SOURCE_DIR. WORK_DIR is scratch space.
file(REMOVE_RECURSE ${WORK_DIR})
set(consumer_args -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/build
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release)
if(MODE STREQUAL "installed")
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    foreach(installed bin/point_list_demo include/point_list.h
            lib/cmake/point_list/point_list-config.cmake)
        if(NOT EXISTS ${WORK_DIR}/prefix/${installed})
            message(FATAL_ERROR "not installed: ${installed}")
        endif()
    endforeach()
    list(APPEND consumer_args -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
else()
    list(APPEND consumer_args -DPOINT_LIST_SOURCE_DIR=${SOURCE_DIR})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${consumer_args} COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build COMMAND_ERROR_IS_FATAL ANY
                OUTPUT_QUIET)
execute_process(COMMAND ${WORK_DIR}/build/consumer OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output STREQUAL "(1,2)\n(5,6)\n")
    message(FATAL_ERROR "consumer exited ${status} and wrote:\n${output}")
endif()
message(STATUS "${MODE} consumer built and ran")
