# Runs a learner's traced program PROGRAM (through EMULATOR when one is
# given) on the exercise's input INPUT, its trace written to TRACE, then the
# explorer at EXPLORER with --compare EXPECTED_TRACE TRACE (QUIET adds
# --quiet), both from the folder FROM, as a learner there would; fails
# unless the explorer writes exactly the file EXPECTED on stdout, nothing on
# stderr, and exits STATUS. The test's environment chooses the locale. With
# CRLF set every newline the explorer writes must be CR LF, and the
# library's Korean is expected in code page 949, as Windows writes to a file.
include(${CMAKE_CURRENT_LIST_DIR}/transcript_match.cmake)

get_filename_component(name ${TRACE} NAME_WE)
get_filename_component(folder ${TRACE} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(REMOVE ${TRACE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env POINT_LIST_TRACE=${TRACE} ${EMULATOR} ${PROGRAM}
                WORKING_DIRECTORY ${FROM} INPUT_FILE ${INPUT} OUTPUT_QUIET
                RESULT_VARIABLE ran)
if(NOT ran STREQUAL "0")
    message(FATAL_ERROR "${PROGRAM} exited ${ran} on ${INPUT}")
endif()

set(options --compare ${EXPECTED_TRACE} ${TRACE})
if(QUIET)
    set(options --quiet ${options})
endif()
set(out_file ${folder}/${name}.${QUIET}.stdout)
set(err_file ${folder}/${name}.${QUIET}.stderr)
execute_process(COMMAND ${EMULATOR} ${EXPLORER} ${options} WORKING_DIRECTORY ${FROM}
                OUTPUT_FILE ${out_file} ERROR_FILE ${err_file} RESULT_VARIABLE status)

file(READ ${EXPECTED} expected)
point_list_as_written(expected "${CRLF}" TRUE)
file(WRITE ${out_file}.expected "${expected}")
file(READ ${out_file} written HEX)
file(READ ${out_file}.expected wanted HEX)
file(READ ${err_file} errors)
if(NOT status STREQUAL STATUS OR NOT written STREQUAL wanted OR NOT errors STREQUAL "")
    file(READ ${out_file} text)
    message(FATAL_ERROR "--compare ${EXPECTED_TRACE} with ${PROGRAM}'s trace does not write "
                        "${EXPECTED} (the same bytes on stdout, nothing on stderr, exit status "
                        "${STATUS}): it exited ${status}, wrote on stderr:\n${errors}\nand on "
                        "stdout:\n${text}")
endif()
message(STATUS "--compare ${EXPECTED_TRACE} with ${PROGRAM}'s trace writes ${EXPECTED}, nothing "
               "on stderr, and exits ${STATUS}")
