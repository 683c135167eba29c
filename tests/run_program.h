// Starts a program as a subprocess and collects what it wrote and its status.
#ifndef RUN_PROGRAM_H
#define RUN_PROGRAM_H

#include <string>
#include <vector>

struct RunOptions {
    std::vector<std::string> args;       // after the program's own name
    std::vector<std::string> extra_env;  // NAME=value, on top of ours
    std::string input;                   // written to its standard input
    const char* stdout_path = nullptr;   // a file for stdout instead of ours
    bool close_stdout = false;           // start it with fd 1 closed
};

struct RunResult {
    int pid = -1;          // the process it ran as
    int exit_status = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

RunResult RunProgram(const std::vector<std::string>& command, const RunOptions& options = {});

// The command that runs a program under the leak checker, which then writes
// nothing to stderr on a clean run and exits 99 on a finding; it knows the
// system's own false alarms (tests/valgrind.supp). In a sanitizer build the
// program checks itself and the command is the program alone.
std::vector<std::string> CheckingMemory(const char* program);

#endif
