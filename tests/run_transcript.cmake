# Runs the explorer at EXPLORER (through EMULATOR when one is given) with
# --run PROGRAM, from the folder FROM, with the file INPUT, if given, on
# standard input, and fails unless it writes exactly the file EXPECTED on
# stdout, nothing on stderr, and exits 0, whatever the program's own exit
# status. With CRLF set every newline the explorer writes must be CR LF,
# as Windows text-mode streams write them.
include(${CMAKE_CURRENT_LIST_DIR}/transcript_match.cmake)

get_filename_component(name ${PROGRAM} NAME_WE)
set(out_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.stdout)
set(err_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.stderr)
set(input)
if(INPUT)
    set(input INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${EMULATOR} ${EXPLORER} --run ${PROGRAM} WORKING_DIRECTORY ${FROM}
                ${input} OUTPUT_FILE ${out_file} ERROR_FILE ${err_file} RESULT_VARIABLE status)
point_list_run_matches(matches errors ${out_file} ${err_file} "${status}" ${EXPECTED} "${CRLF}"
                       TRUE)
if(NOT matches)
    file(READ ${out_file} text)
    message(FATAL_ERROR "--run ${name} does not match ${EXPECTED} (the same bytes on stdout, "
                        "nothing on stderr, exit status 0): it exited ${status}, wrote on "
                        "stderr:\n${errors}\nand on stdout:\n${text}")
endif()
message(STATUS "--run ${name} writes ${EXPECTED}: the same bytes on stdout, nothing on stderr, "
               "exit status 0")
