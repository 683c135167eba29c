# Writes the C++ header OUTPUT that puts the Python file SCRIPT into the
# .debug_gdb_scripts section of the object compiled with it, as an inline
# script entry, which gdb runs when it loads a program that holds it. The
# script's bytes go in as .byte lists, so that nothing in it needs escaping.
#
# The section is not allocated: it takes no memory in a running program. Its
# "MS" flags let the linker merge identical entries, so a program that takes
# the entry in twice still runs the script once. Only ELF targets have the
# section; elsewhere the header declares nothing.
cmake_minimum_required(VERSION 3.21)
get_filename_component(name ${SCRIPT} NAME_WE)
file(READ ${SCRIPT} script HEX)
string(REGEX MATCHALL "[0-9a-f][0-9a-f]" bytes "${script}")
list(LENGTH bytes length)

set(lines "")
set(line "")
set(in_line 0)
foreach(byte IN LISTS bytes)
    if(in_line EQUAL 0)
        set(line "        \".byte 0x${byte}")
    else()
        string(APPEND line ",0x${byte}")
    endif()
    math(EXPR in_line "${in_line} + 1")
    if(in_line EQUAL 16)
        string(APPEND lines "${line}\\n\"\n")
        set(in_line 0)
    endif()
endforeach()
if(in_line GREATER 0)
    string(APPEND lines "${line}\\n\"\n")
endif()

file(WRITE ${OUTPUT}.new
"// Generated from ${name}.py (${length} bytes) by embed_gdb_script.cmake: the
// debugger printers travel inside every program that links the list.
#if defined(__ELF__) && !defined(__EMSCRIPTEN__)
__asm__(\".pushsection .debug_gdb_scripts, \\\"MS\\\", %progbits, 1\\n\"
        \".byte 4\\n\"  // an inline Python script: its name on a line, then its text
        \".ascii \\\"${name}.py\\\\n\\\"\\n\"
${lines}        \".byte 0\\n\"
        \".popsection\\n\");
#endif
")
# Rewritten only when it changes, so that an unchanged script rebuilds nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
