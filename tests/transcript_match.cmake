# What a transcript test holds a run to.

# A transcript's expected text as the explorer writes it: unchanged where a
# newline is LF; on Windows (CRLF set), every newline CR LF, and a text
# written in UTF-8 (utf8 set: all but the library's own bytes of --quiet)
# in code page 949, in which output to a file keeps the library's Korean and
# takes the explorer's, converted by the host's iconv (the Windows tests run
# under wine).
function(point_list_as_written text_var crlf utf8)
    set(text "${${text_var}}")
    if(crlf AND utf8)
        string(MD5 scratch "${text}")
        set(scratch ${CMAKE_CURRENT_BINARY_DIR}/as_written_${scratch})
        file(WRITE ${scratch}.utf8 "${text}")
        execute_process(COMMAND iconv -f UTF-8 -t CP949 INPUT_FILE ${scratch}.utf8
                        OUTPUT_VARIABLE text RESULT_VARIABLE converted)
        file(REMOVE ${scratch}.utf8)
        if(NOT converted STREQUAL "0")
            message(FATAL_ERROR "iconv could not convert the transcript to code page 949")
        endif()
    endif()
    # After the conversion, whose output a line end of CR LF would not reach
    # whole: no byte of code page 949 Korean is a newline.
    if(crlf)
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets matches_var to TRUE when the run wrote exactly the file expected_file,
# as point_list_as_written makes it for crlf and utf8, on stdout (out_file),
# nothing on stderr (err_file, whose text goes in errors_var) and exited 0
# (status); else to FALSE.
function(point_list_run_matches matches_var errors_var out_file err_file status expected_file crlf
         utf8)
    file(READ ${expected_file} expected)
    point_list_as_written(expected "${crlf}" "${utf8}")
    file(WRITE ${out_file}.expected "${expected}")
    file(READ ${out_file} written HEX)
    file(READ ${out_file}.expected wanted HEX)
    file(READ ${err_file} errors)
    set(${errors_var} "${errors}" PARENT_SCOPE)
    if(status STREQUAL "0" AND written STREQUAL wanted AND errors STREQUAL "")
        set(${matches_var} TRUE PARENT_SCOPE)
    else()
        set(${matches_var} FALSE PARENT_SCOPE)
    endif()
endfunction()
