// The terminal's comparison of two runs of the same input, the exercise's
// and the learner's, each from its trace (run_compare.h): how many changes
// agreed, then the departure, the two runs' steps side by side, or one
// above the other where the output is narrower than kSideBySideColumns,
// each with its line of source, its call and its picture, and the sentence
// that names the difference. Piped, the output is taken as kPipedColumns
// wide. On a terminal it then waits: Enter shows both runs' next change, b
// the changes before, q ends. With quiet, one line: "same", or "departs at
// change N (FILE:LINE)", FILE:LINE where the learner's change was made, left
// out when its run has no change there.
#ifndef EXPLORER_COMPARE_SESSION_H
#define EXPLORER_COMPARE_SESSION_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "line_reader.h"
#include "output_writer.h"
#include "step.h"

constexpr size_t kSideBySideColumns = 100;
constexpr size_t kPipedColumns = 100;

struct CompareOptions {
    const char* expected = nullptr;  // the exercise's trace, as given
    const char* trace = nullptr;     // the learner's
    bool quiet = false;
    LineReader* keys = nullptr;      // the terminal's replies; null: write the comparison and end
    OutputWriter* output = nullptr;  // where it goes
    LibraryPort port;                // what the library writes comes through
    size_t columns = 0;              // the terminal's; 0: not a terminal, or not known
};

// Compares the runs and returns the exit status: 0 when they agree, 1 when
// they depart, 2 when a trace is bad or cannot be read, which is said on
// stderr as the replay says it: "point_list_explorer: TRACE: line N:
// <what is wrong>".
int RunComparison(const CompareOptions& options);

// What --quiet says of two runs, as a record.
struct ComparisonVerdict {
    bool departs = false;
    int32_t change = 0;      // the departing change, from 1
    std::string site;        // "FILE:LINE" of the learner's change there; "" when its run has none
    bool yours_cut = false;  // the learner's trace was cut at the tracer's limit
};

// Reads and compares the runs as RunComparison does, writing nothing but,
// for a trace that is bad or cannot be read, what RunComparison says on
// stderr; then returns false.
bool CompareQuietly(const CompareOptions& options, ComparisonVerdict* verdict);

// The verdict as --quiet writes it, "same" or "departs at change N
// (FILE:LINE)", or in the user's language when translated. Can't fail.
std::string VerdictText(const ComparisonVerdict& verdict, bool translated);

// Reads the whole trace as a comparison does, counting its call records
// in calls; false, having said why as RunComparison does, when it is bad or
// cannot be read.
bool ReadTraceCalls(const char* path, const LibraryPort& port, int32_t* calls);

#endif
