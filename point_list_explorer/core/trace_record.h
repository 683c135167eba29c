// One record of a trace: a call of the list library as a traced program made
// it, as the reader reads it from its line (trace_reader.h).
#ifndef EXPLORER_TRACE_RECORD_H
#define EXPLORER_TRACE_RECORD_H

#include <cstdint>
#include <string>

#include "observed_call.h"
#include "trace_format.h"

// A record: where the call was made, which list it acted on, and the call
// as it was observed; the fields a call does not have stay zero. From
// version 2 a call record also holds its arguments' texts, and a trace may
// end in a cut record, which holds only its seq and what it says of the
// calls before it. From version 3 a call record may name the thread that
// made it. From version 4 its references hold their identities, it may say
// where the program's standard output stood, and a trace may end in an end
// record, which holds only its seq and how the program ended.
struct TraceRecord {
    int32_t seq = 0;     // 1 for the first record
    int32_t thread = 0;  // version 3's, where the record names it: 1 for the first thread
    std::string file;
    int32_t line = 0;  // 1 up
    std::string function;
    int32_t list = 0;       // a list operation's: 1 for the first list used, 2 for the next, ...
    ObservedCall observed;  // its args only from version 2
    bool cut = false;       // the cut record, after which the tracer recorded no call
    int32_t cut_calls = 0;  // the cut record's: the call records before it
    int64_t cut_bytes = 0;  // the cut record's: the bytes of the trace before its line
    bool end = false;       // the end record, after which the program made no call
    TraceFormatEnd ended_by = TRACE_END_EXIT;  // the end record's: how the program ended
    int64_t stdout_bytes = -1;  // version 4's, where the trace records it: the bytes the program
                                // had written to standard output when the call returned; else -1
};

#endif
