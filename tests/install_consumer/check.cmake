# Builds the consumer project against the point list library and runs it.
# MODE is "installed": install the build tree at BUILD_DIR into a fresh
# prefix and find_package it; or "subdirectory": add the sources at
# SOURCE_DIR. WORK_DIR is scratch space. The traced build must run alike
# and leave a trace that TRACE_CHECK accepts.
file(REMOVE_RECURSE ${WORK_DIR})
set(consumer_args -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/build
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release)
if(MODE STREQUAL "installed")
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    foreach(installed bin/point_list_demo include/point_list.h
            include/point_list_trace/point_list.h include/point_list_trace/point_list_trace.h
            lib/cmake/point_list/point_list-config.cmake lib/pkgconfig/point_list_trace.pc)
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
set(ENV{POINT_LIST_TRACE} ${WORK_DIR}/consumer.trace)
foreach(build consumer consumer_traced)
    execute_process(COMMAND ${WORK_DIR}/build/${build} OUTPUT_VARIABLE output
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "(1,2)\n(5,6)\n")
        message(FATAL_ERROR "${build} exited ${status} and wrote:\n${output}")
    endif()
endforeach()
execute_process(COMMAND ${TRACE_CHECK} ${WORK_DIR}/consumer.trace ${SOURCE_DIR}
                OUTPUT_VARIABLE checked RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT checked STREQUAL "18 records, changed between calls:\n")
    message(FATAL_ERROR "trace_check exited ${status}: ${checked}")
endif()
message(STATUS "${MODE} consumer built and ran, untraced and traced")
