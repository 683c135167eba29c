// The demo's failure paths: a report that cannot be written, a point that
// cannot be allocated, and a run that leaves nothing unreleased.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "expected_report.h"
#include "run_program.h"

namespace {

// Runs a program under the leak checker, which then writes nothing to stderr
// on a clean run and exits 99 on a finding. In a sanitizer build the program
// checks itself and the prefix is empty.
RunResult RunCheckingMemory(const char* program, const RunOptions& options = {})
{
    std::vector<std::string> command;
    if (std::strlen(MEMCHECK) > 0) {
        command = {MEMCHECK,
                   "--quiet",
                   "--leak-check=full",
                   "--show-leak-kinds=all",
                   "--errors-for-leak-kinds=all",
                   "--error-exitcode=99"};
    }
    command.emplace_back(program);
    return RunProgram(command, options);
}

TEST(DemoFaults, FailedWriteOfTheReportExitsOneWithTheReason)
{
    const struct {
        const char* name;
        const char* stdout_path;  // null: stdout closed
        int error;
    } cases[] = {
        {"stdout on /dev/full", "/dev/full", ENOSPC},
        {"stdout closed", nullptr, EBADF},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RunOptions options;
        options.stdout_path = test.stdout_path;
        options.close_stdout = test.stdout_path == nullptr;
        const RunResult run = RunProgram({DEMO}, options);
        EXPECT_EQ(run.err,
                  std::string("point_list_demo: write error: ") + std::strerror(test.error) + "\n");
        EXPECT_EQ(run.exit_status, 1);
    }
}

TEST(DemoFaults, EachFailedAllocationExitsOneAndReleasesThePointsMadeSoFar)
{
    for (int call = 1; call <= 5; call++) {
        SCOPED_TRACE(testing::Message() << "allocation " << call << " fails");
        RunOptions options;
        options.extra_env = {"FAIL_MALLOC_CALL=" + std::to_string(call)};
        const RunResult run = RunCheckingMemory(FAILING_MALLOC_DEMO, options);
        EXPECT_EQ(run.err, "point_list_demo: out of memory\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_TRUE(std::regex_match(run.out, std::regex("srand\\(\\) [1-7] [1-7]\n\n\n")))
            << run.out;
    }
}

TEST(DemoFaults, TheRunMakesExactlyFiveAllocations)
{
    // The sixth call would fail, but there is none: the run completes.
    RunOptions options;
    options.extra_env = {"FAIL_MALLOC_CALL=6"};
    const RunResult run = RunProgram({FAILING_MALLOC_DEMO}, options);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 23);
}

TEST(DemoFaults, AWholeRunLeavesNothingUnreleased)
{
    const RunResult run = RunCheckingMemory(DEMO);
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(run.out, seed, std::regex("^srand\\(\\) ([1-7]) ([1-7])\n")))
        << run.out;
    EXPECT_EQ(run.out, ExpectedReport(std::stoi(seed[1]), std::stoi(seed[2])));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
