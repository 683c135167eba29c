# Writes OUTPUT, the page's script of its catalogues: PAGE_CATALOGUES, each
# language of LANGUAGES with the JSON object of its translations that
# CATALOGUE_DIR/LANGUAGE.json holds (po/catalogue_json.py).
# usage: cmake -DLANGUAGES=ko;... -DCATALOGUE_DIR=dir -DOUTPUT=file.js -P page_catalogues.cmake
cmake_minimum_required(VERSION 3.21)

set(script "'use strict';\n// The translations of the page's and the core's messages, by language.\n")
string(APPEND script "const PAGE_CATALOGUES = {\n")
foreach(language IN LISTS LANGUAGES)
    file(READ ${CATALOGUE_DIR}/${language}.json catalogue)
    string(STRIP "${catalogue}" catalogue)
    string(APPEND script "  ${language}: ${catalogue},\n")
endforeach()
string(APPEND script "};\n")
file(WRITE ${OUTPUT}.new "${script}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
