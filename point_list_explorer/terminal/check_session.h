// The terminal's check of programs against an exercise: each program, built
// against the tracer, run on each of the exercise's inputs in number order
// (exercise_folder.h), the input on its standard input, as --run runs a
// program (program_run.h), and its run compared with the exercise's trace
// of that input, as --compare compares two runs (compare_session.h).
//
// Each run has a time limit, kCheckSeconds or the whole number of seconds
// that POINT_LIST_CHECK_SECONDS sets, past which it is killed with its
// process group, and a trace limit of kTraceLimitTimes the calls of the
// exercise's trace of the input, and at least kLeastTraceLimit; its
// temporary folder is removed once it is judged. A run that was killed,
// whose trace was cut or that traced no call is not compared; one that
// exited with a status other than 0 is, and its status said too.
//
// Of one program, a line for each input: "input N: same", "input N:
// departs at change K (FILE:LINE)", or how the program failed; then, where
// one departs, the first departure in full as --compare shows it. In the
// user's language; with quiet, the lines alone, in English in every
// language. Of several programs, a table whose cells are the same in every
// language: a header line, "program<TAB>input<TAB>result<TAB>detail", then a
// line for each program and input.
#ifndef EXPLORER_CHECK_SESSION_H
#define EXPLORER_CHECK_SESSION_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "line_reader.h"
#include "output_writer.h"
#include "step.h"

constexpr int64_t kCheckSeconds = 10;
constexpr int64_t kMostCheckSeconds = 3600;
constexpr int64_t kTraceLimitTimes = 10;
constexpr int64_t kLeastTraceLimit = 1000;

struct CheckOptions {
    const char* exercise = nullptr;     // the exercise's folder, as given
    std::vector<std::string> programs;  // as given, one at least
    bool quiet = false;
    LineReader* keys = nullptr;      // the terminal's replies at the departure; null: do not wait
    OutputWriter* output = nullptr;  // where the lines go
    LibraryPort port;                // what the library writes comes through
    size_t columns = 0;              // the terminal's; 0: not a terminal, or not known
};

// Checks the programs and returns the exit status: 0 when every run agrees
// with the exercise's and exited with status 0, 1 when one departs or
// failed, 2 when a program cannot be run (said on stderr, and its inputs
// left unchecked), or for a bad folder, a bad trace of the exercise's or a
// bad POINT_LIST_CHECK_SECONDS, said on stderr before any program runs.
int RunCheck(const CheckOptions& options);

#endif
