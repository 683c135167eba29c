// Runs the Windows demo and checks that text-mode stdout turned each newline
// of the report into CR LF and left every other byte as it is. The clock
// cannot be pinned here, so the target point is read from the seed line.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "expected_report.h"

namespace {

struct DemoRun {
    std::string out;
    int exit_status;
};

DemoRun RunDemo()
{
    FILE* pipe = _popen("\"" DEMO "\"", "rb");
    DemoRun run{"", -1};
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, got);
    }
    run.exit_status = _pclose(pipe);
    return run;
}

std::string WithCrLf(const std::string& text)
{
    std::string converted;
    for (const char byte : text) {
        converted += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    }
    return converted;
}

TEST(WindowsDemoRun, WritesTheReportWithCrLfLineEnds)
{
    for (int run_number = 0; run_number < 5; run_number++) {
        SCOPED_TRACE(testing::Message() << "run " << run_number);
        const DemoRun run = RunDemo();
        std::smatch seed;
        ASSERT_TRUE(
            std::regex_search(run.out, seed, std::regex("^srand\\(\\) ([1-7]) ([1-7])\r\n")))
            << run.out;
        EXPECT_EQ(run.out, WithCrLf(ExpectedReport(std::stoi(seed[1]), std::stoi(seed[2]))));
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
