# Runs the explorer at EXPLORER (through EMULATOR when one is given) with
# --predict and the options OPTIONS (a list), from the folder FROM, its
# standard input the file INPUT, the commands and the answers one a line,
# and fails unless it writes exactly the file EXPECTED on stdout, nothing on
# stderr, and exits 0.
#
# EXPECTED is what a user of a UTF-8 terminal reads (the test runs under a
# UTF-8 locale). On Windows, with CRLF set, every newline is CR LF and the
# whole text is expected in code page 949, as output to a file is.
include(${CMAKE_CURRENT_LIST_DIR}/transcript_match.cmake)

get_filename_component(name ${INPUT} NAME)
set(out_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.stdout)
set(err_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.stderr)
execute_process(COMMAND ${EMULATOR} ${EXPLORER} --predict ${OPTIONS} WORKING_DIRECTORY ${FROM}
                INPUT_FILE ${INPUT} OUTPUT_FILE ${out_file} ERROR_FILE ${err_file}
                RESULT_VARIABLE status)

point_list_run_matches(matches errors ${out_file} ${err_file} "${status}" ${EXPECTED} "${CRLF}"
                       TRUE)
if(NOT matches)
    message(FATAL_ERROR "--predict ${OPTIONS} on ${name} does not write ${EXPECTED} (the same "
                        "bytes on stdout, nothing on stderr, exit status 0): it exited ${status}, "
                        "wrote on stderr:\n${errors}\nand on stdout what ${out_file} holds")
endif()
message(STATUS "--predict ${OPTIONS} on ${name} writes ${EXPECTED}: the same bytes on stdout, "
               "nothing on stderr, exit status 0")
