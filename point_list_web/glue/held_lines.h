// The lines of a trace that the page read back from its file and handed
// over, from which the core makes a step again (TraceReplayStepAgain): the
// glue holds the latest two, as one step is made from at most two lines,
// and no more of the trace than those.
#ifndef WEB_HELD_LINES_H
#define WEB_HELD_LINES_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "trace_replay.h"

// A line handed over, from offset; none while its bytes are empty.
struct HeldLine {
    int64_t offset = 0;
    std::string bytes;
};

constexpr size_t kHeldLines = 2;

struct HeldLines {
    HeldLine held[kHeldLines];
    size_t next = 0;                        // the index of the line that a new one replaces
    double lines[1 + 2 * kHeldLines] = {};  // StepLines's answer
};

// Forgets every line held. Can't fail.
void ForgetHeldLines(HeldLines* lines);

// The lines that the step of record seq is made again from, for the page to
// read back: how many, then the offset of each in the trace and its size,
// its newline included, as doubles; 0 lines for a null replay or a seq
// whose place it does not keep. Valid until the next call. Can't fail.
const double* StepLines(HeldLines* lines, const TraceReplay* replay, int32_t seq);

// Holds a line handed over, size bytes from offset, as the latest; the
// next new one replaces the other. Can't fail.
void HoldLine(HeldLines* lines, double offset, const char* bytes, int32_t size);

// The trace's bytes as the lines held give them back, each line whole; a
// read of any other bytes fails.
TraceBytes HeldBytes(HeldLines* lines);

#endif
