# Runs a traced example and its untraced build under EMULATOR in WORK_DIR,
# with POINT_LIST_TRACE unset, so that the trace goes to point_list.trace
# there. Fails unless both exit 0 with the same output and the trace is
# byte for byte EXPECTED, the trace that the Linux build of the example
# writes.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
unset(ENV{POINT_LIST_TRACE})
foreach(build UNTRACED TRACED)
    execute_process(COMMAND ${EMULATOR} ${${build}} WORKING_DIRECTORY ${WORK_DIR}
                    OUTPUT_VARIABLE out_${build} RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "${${build}} exited ${status}")
    endif()
endforeach()
if(NOT out_TRACED STREQUAL out_UNTRACED)
    message(FATAL_ERROR "traced, the example wrote:\n${out_TRACED}\nuntraced:\n${out_UNTRACED}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/point_list.trace ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${WORK_DIR}/point_list.trace differs from ${EXPECTED}")
endif()
message(STATUS "the Windows trace ${WORK_DIR}/point_list.trace is the Linux one")
