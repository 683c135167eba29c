// How a program ended, as the front end that ran it saw it, and the
// sentence of a replay's last step, which says so as far as the front end
// and the trace know: the end record's exit or signal, or, where there is
// none, only that the trace ends there.
#ifndef EXPLORER_PROGRAM_END_H
#define EXPLORER_PROGRAM_END_H

#include <cstdint>
#include <string>

#include "phrase.h"
#include "trace_format.h"

// As a front end that ran the program saw it end.
struct ProgramEnd {
    bool known = false;      // a front end ran the program and saw it end
    bool signalled = false;  // a signal ended it; else it exited
    int32_t status = 0;      // its exit status, or the number of the signal
    std::string signal;      // the signal's name when signalled, "SIGABRT"; "" when it has none
};

// The latest call of the library that a trace recorded.
struct LastCall {
    int32_t seq = 0;  // 0: none
    std::string call;
    std::string file;
    int32_t line = 0;
    bool cut = false;  // the trace stopped recording after it, and the program went on untraced
};

// What the trace says of the program's end: its end record's, when it has
// one.
struct RecordedEnd {
    bool recorded = false;
    TraceFormatEnd how = TRACE_END_EXIT;
};

// The last step's sentence: how the program ended, the signal that killed
// it and its last call, or its exit status, as the front end saw it or, for
// a signal it did not see, as the end record says, or from the end record
// alone; else that the trace ends there. Can't fail.
Phrase DescribeProgramEnd(const ProgramEnd& program, const RecordedEnd& recorded,
                          const LastCall& last);

#endif
