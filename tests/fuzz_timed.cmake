# Fuzzes for SECONDS seconds with the libFuzzer program FUZZER, named NAME,
# seed 1, from the inputs in CORPUS, keeping the new ones it finds in FOUND,
# with the dictionary DICTIONARY when one is given. Its output goes to
# OUTPUT.log; the run fails unless the fuzzer exits 0 with its closing line
# ("#runs DONE cov: ..."), which OUTPUT.coverage then holds after its name,
# for the stage's log to show how much of the code the run reached.
set(command ${FUZZER} -seed=1 -max_total_time=${SECONDS} -max_len=4096)
if(DICTIONARY)
    list(APPEND command -dict=${DICTIONARY})
endif()
set(log ${OUTPUT}.log)
execute_process(COMMAND ${command} ${FOUND} ${CORPUS} OUTPUT_FILE ${log} ERROR_FILE ${log}
                RESULT_VARIABLE status)
file(READ ${log} output)
string(REGEX MATCH "\n#[0-9]+[ \t]+DONE[ \t][^\n]*" closing "${output}")
if(NOT status STREQUAL "0" OR NOT closing)
    # Its lines but the progress of the search, which can be thousands.
    string(REGEX REPLACE "#[0-9]+[ \t]+(NEW|REDUCE|pulse)[ \t][^\n]*\n" "" output "${output}")
    message(FATAL_ERROR "${NAME} exited ${status}, having written:\n${output}")
endif()
string(REGEX REPLACE "[ \t\n]+" " " closing "${closing}")
string(STRIP "${closing}" closing)
file(WRITE ${OUTPUT}.coverage "${NAME}: ${closing}\n")
message(STATUS "${NAME}: ${closing}")
