# The page's JSON of the catalogue CATALOGUE, written by SCRIPT with PYTHON3
# to OUTPUT, is exactly the bytes of EXPECTED.
execute_process(COMMAND ${PYTHON3} ${SCRIPT} ${CATALOGUE} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} exited ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE differs)
if(differs)
    file(READ ${OUTPUT} written)
    message(FATAL_ERROR "the JSON differs from ${EXPECTED}:\n${written}")
endif()
