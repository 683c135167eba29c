// Runs a program built against the tracer and keeps what it leaves aside:
// its trace and its standard output, each in a file of a temporary folder
// of the run's own, for a replay that shows the program's output beside
// its calls and says how it ended (point_list_explorer --run), or for a
// check that runs a learner's program on given inputs and reports one that
// hangs, crashes or calls too often (point_list_explorer --check).
//
// The program runs with its standard error the explorer's, and its standard
// input the explorer's own, passed through, or the bytes given. The tracer
// is told by the environment where the trace goes (POINT_LIST_TRACE), to
// record standard output's place at each record (POINT_LIST_TRACE_STDOUT)
// and, if asked, the most records (POINT_LIST_TRACE_LIMIT). While it runs,
// the explorer ignores SIGINT and SIGQUIT, as system() does, so that Ctrl-C
// ends the program and the explorer goes on to replay what it traced.
//
// POSIX systems fork and exec the program, found on PATH when its name has
// no slash, as a shell finds it; Windows creates it with CreateProcessW,
// where a crash ends it with an exception's code as its exit status.
#ifndef EXPLORER_PROGRAM_RUN_H
#define EXPLORER_PROGRAM_RUN_H

#include <cstdint>
#include <string>
#include <vector>

#include "program_end.h"

// What a run may take: 0 for no limit.
struct RunLimits {
    // Wall-clock milliseconds; when the program runs longer it is killed
    // (SIGKILL; on Windows, TerminateProcess), and on POSIX systems the
    // process group it then runs in with it. A program with a time limit
    // runs in a process group of its own, so it must not read the terminal:
    // give it its input.
    int64_t milliseconds = 0;
    // The most call records its trace holds (POINT_LIST_TRACE_LIMIT);
    // 0 leaves the tracer's own limit, or the one the environment sets.
    int64_t trace_records = 0;
};

struct RunRequest {
    std::vector<std::string> command;    // the program, then its arguments
    const std::string* input = nullptr;  // its standard input; null: the explorer's own
    RunLimits limits;
};

enum class RunEnd : uint8_t {
    NotStarted,  // the folder could not be made or the program not started: error says why
    Exited,      // status is its exit status (on Windows, a crash's exception code too)
    Signalled,   // status is the number of the signal that ended it
    TimedOut,    // it ran past the time limit and was killed
};

struct ProgramRun {
    RunEnd end = RunEnd::NotStarted;
    int32_t status = 0;
    std::string error;   // NotStarted: "cannot run ./app: No such file or directory",
                         // in the user's language
    std::string folder;  // the run's temporary folder; "" once released
    std::string trace;   // the trace's path, a file only once the program made a call
    std::string output;  // the path of what it wrote to standard output
};

// Runs the program to its end, or until the time limit. Returns false,
// with run->end NotStarted and run->error saying why, when it could not be
// started; the run's folder, if it was made, is removed then. Otherwise the
// folder stays until ReleaseProgramRun.
bool RunTracedProgram(const RunRequest& request, ProgramRun* run);

// The name of a signal that ends programs, "SIGSEGV", or "" for one this
// does not name. Can't fail.
std::string SignalName(int32_t number);

// How the run ended, as a replay says it: a timed-out run as killed by
// SIGKILL. Can't fail.
ProgramEnd ProgramEndOf(const ProgramRun& run);

// Removes the run's folder and every file in it, the traces of the
// program's children among them. Can't fail.
void ReleaseProgramRun(ProgramRun* run);

#endif
