// Checks a trace file record by record: the header line, the fields of each
// call exactly as the format lists them, seq 1, 2, 3 ..., the lists numbered
// in order of first use, the threads too, named from the first record of a
// second thread on, the identities of references too, each of them one
// reference within a record, each call's line in its source file, holding
// the call as its "args" give it, the list model applied to each record's
// "before", which must predict its result, its point and its "after", the
// identities with them, standard output's place, if recorded, never going
// back, and a cut or end record, when there is one, last, the cut record
// counting what came before it.
#ifndef TRACE_CHECK_H
#define TRACE_CHECK_H

#include <cstdint>
#include <string>
#include <vector>

struct TraceCheck {
    int64_t records = 0;  // the call records
    bool cut = false;     // whether the trace ends with the cut record
    std::string end;      // how its end record says the program ended, "exit"; "" for none
    // Every way the trace departs from the format or the model, one line each.
    std::vector<std::string> problems;
    // The seq of each record whose "before" differs from the "after" of its
    // list's previous record: the list changed behind its operations' back.
    std::vector<int64_t> changed_between_calls;
    // Of each call record, in order: its thread, 1 where it names none, and
    // its function and call, "main LInSert".
    std::vector<int32_t> threads;
    std::vector<std::string> calls;
    // Of each call record, where the trace records it: where standard
    // output stood.
    std::vector<int64_t> stdout_places;
};

// Reads the trace at trace_path; a record's "file" that is not absolute is
// taken from source_dir.
TraceCheck CheckTrace(const std::string& trace_path, const std::string& source_dir);

#endif
