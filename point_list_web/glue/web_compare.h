// The page's C interface to a comparison of two runs of the same input, the
// exercise's and the learner's (run_compare.h): each side's trace is fed in
// pieces and read as it comes, its changes noted; once both are in, the
// comparison is made, and each step a change was made at is made again,
// when the page shows it, from the lines that the page reads back from the
// side's file and hands over, as for the trace on show (web_explorer.h).
// Side 0 is the exercise's, side 1 the learner's. A text returned stays valid until the
// next call that returns one; every text is told in the language the page
// speaks when it is asked for.
//
// The comparison is JSON: {"departs": D, "summary": "...", "difference":
// "...", "pairs": N, "departure": P, "expectedBehind": E, "yoursBehind": Y,
// "expected": [seq, ...], "yours": [seq, ...]}: whether the runs depart,
// the sentence that opens the comparison and the one that names the
// difference ("" when they agree), the pairs of changes that step both runs
// together and the departure's pair (0 when none), pair K showing the
// exercise's change K - E and the learner's K - Y where those are changes,
// and the seq of the record of each side's every change, change N at N - 1.
// Its strings carry one character for each byte of their UTF-8.
#ifndef WEB_COMPARE_H
#define WEB_COMPARE_H

#include <cstdint>

extern "C" {

// Starts reading a side's trace from its first byte, forgetting the
// comparison made, if any. Can't fail.
void web_compare_begin(int32_t side);

// Feeds the side's trace its next bytes, reading every record they
// complete. Returns 1, or 0 once the trace is found bad: web_compare_error
// says why.
int32_t web_compare_feed(int32_t side, const char* bytes, int32_t size);

// Says that the side's trace has ended; returns 1 when it ended after a
// whole record.
int32_t web_compare_end(int32_t side);

// What is wrong with the side's trace, "line N: ..."; "" when nothing is.
const char* web_compare_error(int32_t side);

// Compares the two traces read, each whole, and returns the comparison's
// JSON; the comparison is made once, and told again in the page's language
// of the moment.
const char* web_compare_json();

// The lines that the step of the side's record seq is made again from, as
// web_trace_step_lines gives them. Valid until the next call.
const double* web_compare_step_lines(int32_t side, int32_t seq);

// Hands over a line of the side's trace, size bytes from offset, as
// web_compare_step_lines gave it; the glue holds the latest two of each side.
void web_compare_hold_line(int32_t side, double offset, const char* bytes, int32_t size);

// The JSON of the step of the side's record seq, as web_trace_step_json
// gives a step, made again from the lines held; "" when it cannot be.
const char* web_compare_step_json(int32_t side, int32_t seq);
}

#endif
