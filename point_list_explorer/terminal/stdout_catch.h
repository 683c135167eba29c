// What the library writes to stdout, caught for the step it belongs to. The
// library writes its lines with printf and puts, which no caller can turn
// elsewhere: stdout's descriptor is pointed at a temporary file, and the
// real output is given a stream of its own, where everything the explorer
// shows goes. After each step, what the file holds is taken off it.
#ifndef EXPLORER_STDOUT_CATCH_H
#define EXPLORER_STDOUT_CATCH_H

#include <cstdio>
#include <string>
#include <vector>

struct StdoutCatch {
    bool catching = false;
    FILE* real = stdout;            // the real output while stdout is caught
    std::vector<char> real_buffer;  // its buffer
};

// Catches stdout from now on; call it before anything is written to stdout.
// Returns false, changing nothing, when no temporary file or no stream of
// the real output can be had: stdout then stays as it is.
bool CatchStdout(StdoutCatch* caught);

// What was written to stdout since the latest take, taken off it; "" when
// stdout is not caught. A failed flush of stdout shows in ferror(stdout).
std::string TakeCaughtStdout(StdoutCatch* caught);

// Puts stdout back as it was and closes the real output's own stream, after
// flushing it. Returns false, with errno set to why if known, when that
// failed.
bool ReleaseStdout(StdoutCatch* caught);

#endif
