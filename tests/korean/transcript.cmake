# Runs the explorer at EXPLORER with the arguments ARGS (a list), from the
# folder FROM, with the file INPUT, if given, on standard input, and fails
# unless it writes exactly the file EXPECTED on stdout and the file
# EXPECTED_ERR on stderr (nothing when none is given), and exits STATUS (0
# when not given). The test's environment chooses the locale.
set(out_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.stdout)
set(err_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.stderr)
set(input)
if(INPUT)
    set(input INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${EXPLORER} ${ARGS} WORKING_DIRECTORY ${FROM} ${input}
                OUTPUT_FILE ${out_file} ERROR_FILE ${err_file} RESULT_VARIABLE status)
if(NOT STATUS)
    set(STATUS 0)
endif()
set(wrong)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out_file} ${EXPECTED}
                RESULT_VARIABLE out_differs)
if(out_differs)
    file(READ ${out_file} written)
    string(APPEND wrong "stdout differs from ${EXPECTED}:\n${written}\n")
endif()
file(READ ${err_file} errors)
set(expected_errors "")
if(EXPECTED_ERR)
    file(READ ${EXPECTED_ERR} expected_errors)
endif()
if(NOT errors STREQUAL expected_errors)
    string(APPEND wrong "stderr differs from ${EXPECTED_ERR}:\n${errors}\n")
endif()
if(NOT status STREQUAL STATUS)
    string(APPEND wrong "the exit status is ${status}, not ${STATUS}\n")
endif()
if(wrong)
    message(FATAL_ERROR "${NAME}: ${wrong}")
endif()
message(STATUS "${NAME}: exactly the output expected, and exit status ${STATUS}")
