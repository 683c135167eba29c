// Runs the real demo with its clock pinned by libfaketime and compares every
// byte it writes with the report expected for the target point of that second.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>

#include "expected_report.h"
#include "pinned_clock.h"
#include "run_program.h"

namespace {

// Checks the report builder against a report spelled out in full, then holds runs of the demo to
// that builder. The pinned second ties the two sides together: TargetFor gives the point it draws,
// ExpectedReport turns that point into text, and RunDemoAt supplies the real output.
TEST(ExpectedReport, MatchesTheWorkedExampleForTarget34)
{
    const std::string worked_example =
        "srand() 3 4\n\n\n"
        "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:5\n\n"  // 데이터 수:5
        "(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n\n\n"
        "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : 3 4\n\n\n"  // 삭제완료 : 3 4
        "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:4\n\n"       // 데이터 수:4
        "(1,2)\n(2,3)\n(4,5)\n(5,6)\n\n\n";
    EXPECT_EQ(ExpectedReport(3, 4), worked_example);
}

TEST(DemoRun, WritesTheExactReportForEveryTargetPoint)
{
    std::set<Target> seen;
    // A repeated target leaves the set's size alone, so the loop runs until all 7 * 7 = 49 pairs
    // have come up, and the limit below ends a search that never meets one.
    for (std::time_t second = kNewYear2026; seen.size() < 49; second++) {
        ASSERT_LT(second, kNewYear2026 + kSecondsSearched)
            << "only " << seen.size() << " targets drawn";
        const auto [x, y] = TargetFor(second);
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 7);
        ASSERT_GE(y, 1);
        ASSERT_LE(y, 7);
        seen.insert({x, y});
        const RunResult run = RunDemoAt(second);
        const std::string expected = ExpectedReport(x, y);
        ASSERT_EQ(run.out, expected) << "target " << x << ' ' << y;
        // For target 3 4 the newlines add up as 3 + 2 + 7 + 3 + 2 + 6 = 23.
        ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 23);
        ASSERT_EQ(run.err, "");
        ASSERT_EQ(run.exit_status, 0);
    }
}

TEST(DemoRun, SameSecondGivesIdenticalBytes)
{
    const RunResult first = RunDemoAt(kNewYear2026 + 42);
    const RunResult second = RunDemoAt(kNewYear2026 + 42);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.exit_status, 0);
    EXPECT_EQ(second.exit_status, 0);
}

TEST(DemoRun, ArgumentsAndStandardInputChangeNothing)
{
    constexpr std::time_t second = kNewYear2026 + 7;
    const auto [x, y] = TargetFor(second);
    RunOptions options;
    // 9 lies outside the drawn range of 1 to 7, so a target taken from these arguments could not
    // match the expected report.
    options.args = {"--help", "9", "9", "-"};
    options.input = "1 2\n3 4\n";
    const RunResult run = RunDemoAt(second, options);
    EXPECT_EQ(run.out, ExpectedReport(x, y));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
