# What a transcript test holds a run to.

# A transcript's expected text as the explorer writes it: unchanged where a
# newline is LF; on Windows (CRLF set), every newline CR LF and the library's
# Korean in code page 949, which output to a file keeps: the demo's two
# texts and the full-list line.
function(point_list_as_written text_var crlf)
    set(text "${${text_var}}")
    if(crlf)
        string(REPLACE "\n" "\r\n" text "${text}")
        string(ASCII 181 165 192 204 197 205 32 188 246 count_text)
        string(ASCII 187 232 193 166 191 207 183 225 removed_text)
        string(ASCII 192 250 192 229 32 176 248 176 163 32 195 202 176 250 full_list_line)
        string(REPLACE "데이터 수" "${count_text}" text "${text}")
        string(REPLACE "삭제완료" "${removed_text}" text "${text}")
        string(REPLACE "저장 공간 초과" "${full_list_line}" text "${text}")
    endif()
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets matches_var to TRUE when the run wrote exactly the file expected_file,
# as point_list_as_written makes it for crlf, on stdout (out_file), nothing
# on stderr (err_file, whose text goes in errors_var) and exited 0
# (status); else to FALSE.
function(point_list_run_matches matches_var errors_var out_file err_file status expected_file crlf)
    file(READ ${expected_file} expected)
    point_list_as_written(expected "${crlf}")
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
