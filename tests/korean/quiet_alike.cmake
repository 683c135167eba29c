# Runs the explorer at EXPLORER with the arguments ARGS (a list), from the
# folder FROM, with the file INPUT, if given, on standard input, once under
# C.UTF-8 and once under ko_KR.UTF-8, and fails unless both write the same
# bytes on stdout, and some, and exit alike: --quiet writes what the library
# and the demo write, whatever the language.
set(input)
if(INPUT)
    set(input INPUT_FILE ${INPUT})
endif()
foreach(locale C.UTF-8 ko_KR.UTF-8)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=${locale}
                            ${EXPLORER} ${ARGS}
                    WORKING_DIRECTORY ${FROM} ${input}
                    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.${locale}.stdout
                    ERROR_QUIET RESULT_VARIABLE status_${locale})
    file(READ ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.${locale}.stdout written_${locale} HEX)
endforeach()
if(written_C.UTF-8 STREQUAL "")
    message(FATAL_ERROR "${NAME}: --quiet wrote nothing")
endif()
if(NOT written_C.UTF-8 STREQUAL written_ko_KR.UTF-8 OR
   NOT status_C.UTF-8 STREQUAL status_ko_KR.UTF-8)
    file(READ ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.ko_KR.UTF-8.stdout korean)
    message(FATAL_ERROR "${NAME}: under ko_KR.UTF-8, --quiet wrote other bytes than under "
                        "C.UTF-8, or exited otherwise (${status_ko_KR.UTF-8}, not "
                        "${status_C.UTF-8}):\n${korean}")
endif()
message(STATUS "${NAME}: --quiet writes the same bytes under C.UTF-8 and ko_KR.UTF-8")
