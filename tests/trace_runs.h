// What the tests of the tracer share: a trace file of the running test's
// own, a run with the trace there, and the bytes and records of a trace.
#ifndef TRACE_RUNS_H
#define TRACE_RUNS_H

#include <string>
#include <vector>

#include "run_program.h"

// The file's bytes; "" when it cannot be read.
std::string ReadFile(const std::string& path);

// A trace file of the running test's own, removed if it is there, as ctest
// runs tests side by side: TRACE_DIR/<test>.<program>.trace.
std::string TracePath(const std::string& program);

// Runs the command with POINT_LIST_TRACE set to trace.
RunResult RunTraced(const std::vector<std::string>& command, const std::string& trace);

// The lines of a trace after the header.
std::vector<std::string> Records(const std::string& trace);

#endif
