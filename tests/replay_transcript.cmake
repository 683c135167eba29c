# Replays TRACE with the explorer at EXPLORER (through EMULATOR when one is
# given), from the trace's folder, as a user there would, or, with FROM set,
# from the folder FROM, as a user who traced a program there would (a trace
# names its source files relative to it), and fails unless it writes exactly the file EXPECTED on stdout, nothing on
# stderr, and exits 0. QUIET adds --quiet; with CRLF set every newline the
# program writes must be CR LF, as Windows text-mode streams write them.
#
# Without QUIET, EXPECTED is what a user of a UTF-8 terminal reads, the
# full-list line in UTF-8, as the explorer converts it on Linux (the test
# runs under a UTF-8 locale). On Windows, output to a file is code page 949:
# with CRLF set, the whole text is expected in it. With QUIET, EXPECTED is
# the library's own bytes, the same everywhere.
include(${CMAKE_CURRENT_LIST_DIR}/transcript_match.cmake)

get_filename_component(folder ${TRACE} DIRECTORY)
get_filename_component(name ${TRACE} NAME)
if(FROM)
    set(folder ${FROM})
endif()
# A copy of the trace written now, so that no source file the trace names is
# newer than it, whatever order a checkout wrote them in; from the folder,
# the replay finds them in the working directory as it would beside the
# trace.
set(trace ${CMAKE_CURRENT_BINARY_DIR}/replayed${QUIET}/${name})
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/replayed${QUIET})
file(COPY_FILE ${TRACE} ${trace})
file(TOUCH ${trace})
set(options --replay ${trace})
if(QUIET)
    set(options --quiet ${options})
endif()
set(out_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.${QUIET}.stdout)
set(err_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.${QUIET}.stderr)
execute_process(COMMAND ${EMULATOR} ${EXPLORER} ${options} WORKING_DIRECTORY ${folder}
                OUTPUT_FILE ${out_file} ERROR_FILE ${err_file} RESULT_VARIABLE status)

if(QUIET)
    set(utf8 FALSE)
else()
    set(utf8 TRUE)
endif()
point_list_run_matches(matches errors ${out_file} ${err_file} "${status}" ${EXPECTED} "${CRLF}"
                       ${utf8})
if(NOT matches)
    file(READ ${out_file} text)
    message(FATAL_ERROR "the replay of ${name} does not match ${EXPECTED} (the same bytes on "
                        "stdout, nothing on stderr, exit status 0): it exited ${status}, wrote on "
                        "stderr:\n${errors}\nand on stdout:\n${text}")
endif()
message(STATUS "the replay of ${name} matches ${EXPECTED}: the same bytes on stdout, "
               "nothing on stderr, exit status 0")
