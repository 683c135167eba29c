# Writes OUTPUT, a C++ source that defines the bytes of INPUT as the string
# NAME, every byte a hex escape, and their number as NAME followed by Size.
# usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=kName -P embed_text.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
set(literal "")
set(digits_per_line 48)
foreach(start RANGE 0 ${digits} ${digits_per_line})
    string(SUBSTRING "${hex}" ${start} ${digits_per_line} piece)
    if(NOT piece STREQUAL "")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" piece "${piece}")
        string(APPEND literal "\n    \"${piece}\"")
    endif()
endforeach()
if(literal STREQUAL "")
    set(literal " \"\"")
endif()
get_filename_component(input_name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new
     "// The bytes of ${input_name}, written by cmake/embed_text.cmake at build time.\n"
     "#include <cstddef>\n\n"
     "extern const char ${NAME}[];\n"
     "extern const size_t ${NAME}Size;\n\n"
     "const char ${NAME}[] =${literal};\n"
     "const size_t ${NAME}Size = ${size};\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
