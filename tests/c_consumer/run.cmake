# Runs the C consumer at PROGRAM, through EMULATOR when one is given, and
# fails unless it exits 0 having written exactly the transcript below. With
# CRLF set every newline must be CR LF, as Windows text-mode stdout writes it.
if(CRLF)
    set(newline 0d0a)
else()
    set(newline 0a)
endif()

# Appends each line, as hex, to the variable named out.
function(append_lines out)
    set(hex_lines "${${out}}")
    foreach(line IN LISTS ARGN)
        string(HEX "${line}" hex)
        string(APPEND hex_lines "${hex}${newline}")
    endforeach()
    set(${out} "${hex_lines}" PARENT_SCOPE)
endfunction()

set(expected "")
append_lines(expected "removed (1,2)" "removed (2,3)" "removed (3,4)" "removed (5,6)" "left 1"
             "(4,5)" "full at 100")
string(APPEND expected "c0fac0e520b0f8b0a320c3cab0fa${newline}")  # 저장 공간 초과
append_lines(expected "walked 100 to (99,-99)" "LRemove on a fresh list: null, count 2"
             "LRemove after removing the first: null, count 1")

set(stdout_file ${PROGRAM}.stdout)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_FILE ${stdout_file}
                RESULT_VARIABLE status)
file(READ ${stdout_file} written HEX)
if(NOT status STREQUAL "0" OR NOT written STREQUAL expected)
    file(READ ${stdout_file} text)
    message(FATAL_ERROR "C consumer exited ${status} and wrote:\n${text}\n"
                        "in hex:\n${written}\nexpected in hex:\n${expected}")
endif()
message(STATUS "C consumer wrote the expected transcript")
