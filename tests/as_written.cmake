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
