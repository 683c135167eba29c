# Writes OUTPUT, the whole page in one HTML file: SITE_DIR/index.html with
# each style sheet that it links (<link rel="stylesheet" href="FILE">) put
# in a <style> element, and each script that it loads (<script src="FILE">)
# in a <script> element, in the same places. FILE is a path inside SITE_DIR,
# and the core's script already holds the WebAssembly; so the page works as
# the only file in a folder. NOTICE, the name, version and licence of what
# it is, opens the file as a comment. Fails on a reference it cannot inline.
# usage: cmake -DSITE_DIR=dir -DOUTPUT=file.html -DNOTICE=text -P single_page.cmake
cmake_minimum_required(VERSION 3.21)

# The text of the file that a reference names, read from SITE_DIR; a path
# that leaves the folder, or names another host, is refused.
function(read_referenced name out)
    if(name MATCHES "^[a-zA-Z][a-zA-Z0-9+.-]*:|^/|(^|/)\\.\\.(/|$)")
        message(FATAL_ERROR "index.html refers to ${name}, which is not a file of its folder")
    endif()
    file(READ ${SITE_DIR}/${name} text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The value of the attribute named in the tag's text, if it has one.
function(attribute tag name out)
    if(tag MATCHES "[ \t\n]${name}=\"([^\"]*)\"")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Fails unless the text can stand inside the element without ending it.
function(require_no_end_tag text element name)
    string(TOLOWER "${text}" lower)
    string(FIND "${lower}" "</${element}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${name} holds \"</${element}\", which would end its inlined element")
    endif()
endfunction()

file(READ ${SITE_DIR}/index.html page)

string(REGEX MATCHALL "<link[^>]*>" links "${page}")
foreach(link IN LISTS links)
    attribute("${link}" rel rel)
    attribute("${link}" href href)
    if(rel STREQUAL "stylesheet")
        read_referenced("${href}" style)
        require_no_end_tag("${style}" style "${href}")
        string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
    endif()
endforeach()

string(REGEX MATCHALL "<script[^>]*></script>" scripts "${page}")
foreach(script IN LISTS scripts)
    attribute("${script}" src src)
    if(NOT src STREQUAL "")
        read_referenced("${src}" code)
        require_no_end_tag("${code}" script "${src}")
        string(REPLACE " src=\"${src}\"" "" opening "${script}")
        string(REPLACE "></script>" ">\n${code}</script>" inlined "${opening}")
        string(REPLACE "${script}" "${inlined}" page "${page}")
    endif()
endforeach()

file(WRITE ${OUTPUT}.new "<!-- ${NOTICE} -->\n${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
