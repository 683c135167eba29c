# Compiles the library's two files as a project that copies them does: alone
# in a folder of WORK_DIR, point_list.cpp as C++17 with CXX_COMPILER and
# point_list.h as C11 with C_COMPILER, each with the project's strict
# warnings (CXX_WARNINGS and C_WARNINGS, space-separated) as errors and -Isrc
# as the only include path. Fails naming the file that does not compile.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/src)
file(COPY ${SOURCE_DIR}/src/point_list.h ${SOURCE_DIR}/src/point_list.cpp
     DESTINATION ${WORK_DIR}/src)
separate_arguments(cxx_warnings UNIX_COMMAND "${CXX_WARNINGS}")
separate_arguments(c_warnings UNIX_COMMAND "${C_WARNINGS}")

function(compile_alone what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${what} does not compile alone (${status}): ${command}")
    endif()
endfunction()

compile_alone("point_list.cpp as C++17" ${CXX_COMPILER} -std=c++17 ${cxx_warnings} -Werror
              -Isrc -c src/point_list.cpp -o point_list.o)
compile_alone("point_list.h as C11" ${C_COMPILER} -x c -std=c11 ${c_warnings} -Werror
              -Isrc -c src/point_list.h -o point_list_h.o)
