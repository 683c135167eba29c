/*
 * Saves the script to a scratch file, runs the explorer on it through the shell, and reads back
 * its output and exit status. Both public functions go through Run and differ only in where stderr
 * goes. The scratch files are removed before Run returns, so the file name in the result is good
 * for matching messages, not for opening.
 */
#include "explorer_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A file name of the running test's own, so that tests can run in parallel.
std::string ScratchName(const char* what)
{
    // Never reset, so the three names of one run, and those of a second run in the same test, all
    // differ. Call this only inside a running test: current_test_info() is null elsewhere.
    static int runs = 0;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("explorer_") + test->test_suite_name() + "_" + test->name() + "_" +
           std::to_string(runs++) + "." + what;
}

// Runs the explorer on the script; stderr goes to stdout's file when
// one_file is set.
ExplorerRun Run(const std::string& options, const std::string& script, bool one_file)
{
    const std::string script_path = ScratchName("script");
    const std::string out_path = ScratchName("out");
    const std::string err_path = ScratchName("err");
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the shell starts.
    std::ofstream(script_path, std::ios::binary) << script;

    const bool piped = !options.empty() && options.back() == '|';
    const std::string explorer = std::string("\"") + EXPLORER + "\" ";
    const std::string started =
        piped ? "cat " + script_path + " | " + explorer + options.substr(0, options.size() - 1)
              : explorer + options + " " + script_path;
    const std::string command = started + " >" + out_path + (one_file ? " 2>&1" : " 2>" + err_path);
    // Through the shell, so that redirections work alike on Linux and under
    // wine's cmd.
    const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)

    ExplorerRun run;
#ifdef _WIN32
    run.exit_status = status;
#else
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    run.out = ReadFile(out_path);
    // With one_file set, err_path was never created; reading it gives an empty string.
    run.err = ReadFile(err_path);
    run.file = script_path;
    for (const std::string& path : {script_path, out_path, err_path}) {
        std::remove(path.c_str());
    }
    return run;
}

}  // namespace

ExplorerRun RunExplorer(const std::string& options, const std::string& script)
{
    return Run(options, script, false);
}

ExplorerRun RunExplorerToOneFile(const std::string& options, const std::string& script)
{
    return Run(options, script, true);
}

std::string AsWritten(const std::string& text)
{
#ifdef _WIN32
    std::string converted;
    for (const char byte : text) {
        converted += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    }
    return converted;
#else
    return text;
#endif
}
