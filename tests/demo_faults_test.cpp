// The demo's failure paths: a report that cannot be written, a point that
// cannot be allocated, and runs that leave nothing unreleased. The runs whose
// outcome depends on the target point have their clock pinned to a second
// whose target is known, so that each takes the same path in every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "expected_report.h"
#include "pinned_clock.h"
#include "run_program.h"

namespace {

std::string Named(const Target& target)
{
    return "target " + std::to_string(target.first) + " " + std::to_string(target.second);
}

// These runs keep the real clock: the write fails at the final flush whatever
// the target, and libfaketime opens files of its own as it starts, one of
// which would take the closed stdout's descriptor 1 and receive the report.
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
    // Every allocation precedes the removal pass, so one target serves.
    const std::optional<std::time_t> second = FirstSecondDrawing({3, 4});
    ASSERT_TRUE(second.has_value());
    for (int call = 1; call <= 5; call++) {
        SCOPED_TRACE(testing::Message() << "allocation " << call << " fails");
        RunOptions options;
        options.extra_env = {"FAIL_MALLOC_CALL=" + std::to_string(call)};
        const RunResult run = RunPinnedAt(*second, CheckingMemory(FAILING_MALLOC_DEMO), options);
        EXPECT_EQ(run.err, "point_list_demo: out of memory\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, "srand() 3 4\n\n\n");
    }
}

TEST(DemoFaults, TheRunMakesExactlyFiveAllocations)
{
    // The sixth call would fail, but there is none: the run completes, on
    // every path.
    for (const Target& target : kTargetsOfEveryPath) {
        SCOPED_TRACE(Named(target));
        const std::optional<std::time_t> second = FirstSecondDrawing(target);
        ASSERT_TRUE(second.has_value());
        RunOptions options;
        options.extra_env = {"FAIL_MALLOC_CALL=6"};
        const RunResult run = RunPinnedAt(*second, {FAILING_MALLOC_DEMO}, options);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 23);
        EXPECT_EQ(run.out, ExpectedReport(target.first, target.second));
    }
}

TEST(DemoFaults, AWholeRunLeavesNothingUnreleased)
{
    // Each target that removes an element releases it on its own path.
    for (const Target& target : kTargetsOfEveryPath) {
        SCOPED_TRACE(Named(target));
        const std::optional<std::time_t> second = FirstSecondDrawing(target);
        ASSERT_TRUE(second.has_value());
        const RunResult run = RunPinnedAt(*second, CheckingMemory(DEMO));
        EXPECT_EQ(run.out, ExpectedReport(target.first, target.second));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
