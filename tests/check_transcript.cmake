# The test NAME runs the explorer at EXPLORER (through EMULATOR when one
# is given) with --check EXERCISE PROGRAMS (a list; QUIET adds --quiet)
# from the folder FROM, as a learner or a teacher there would, with PATH led by the folder
# PROGRAMS_FOLDER, so that a program may be named without its folder; fails
# unless the explorer writes exactly the file EXPECTED on stdout, nothing on
# stderr, and exits STATUS. The test's environment chooses the locale. With
# CRLF set every newline the explorer writes must be CR LF, and the
# library's Korean is expected in code page 949, as Windows writes to a file.
include(${CMAKE_CURRENT_LIST_DIR}/transcript_match.cmake)

set(out_file ${CMAKE_CURRENT_BINARY_DIR}/checked/${NAME}.stdout)
set(err_file ${CMAKE_CURRENT_BINARY_DIR}/checked/${NAME}.stderr)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/checked)
set(options --check ${EXERCISE} ${PROGRAMS})
if(QUIET)
    set(options --quiet ${options})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${PROGRAMS_FOLDER}:$ENV{PATH}"
                        ${EMULATOR} ${EXPLORER} ${options}
                WORKING_DIRECTORY ${FROM} OUTPUT_FILE ${out_file} ERROR_FILE ${err_file}
                RESULT_VARIABLE status)

file(READ ${EXPECTED} expected)
point_list_as_written(expected "${CRLF}" TRUE)
file(WRITE ${out_file}.expected "${expected}")
file(READ ${out_file} written HEX)
file(READ ${out_file}.expected wanted HEX)
file(READ ${err_file} errors)
if(NOT status STREQUAL STATUS OR NOT written STREQUAL wanted OR NOT errors STREQUAL "")
    file(READ ${out_file} text)
    message(FATAL_ERROR "--check ${EXERCISE} ${PROGRAMS} does not write ${EXPECTED} (the same "
                        "bytes on stdout, nothing on stderr, exit status ${STATUS}): it exited "
                        "${status}, wrote on stderr:\n${errors}\nand on stdout:\n${text}")
endif()
message(STATUS "--check ${EXERCISE} ${PROGRAMS} writes ${EXPECTED}, nothing on stderr, and "
               "exits ${STATUS}")
