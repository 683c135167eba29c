// Runs the Windows demo and checks that text-mode stdout turned each newline
// of the report into CR LF and left every other byte as it is, with its clock
// pinned to the second of each target in kTargetsOfEveryPath.
//
// It runs under wine, with libfaketime loaded into the Linux process of each
// Windows program of the test (see tests/CMakeLists.txt). Wine starts the
// programs that a Windows program starts with the Linux environment that the
// test began with, whatever the test sets in its own, so the pinned second
// cannot be passed to the demo in FAKETIME. libfaketime reads it instead from
// the file named in FAKETIME_TIMESTAMP_FILE, at each reading of the clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <windows.h>

#include "expected_report.h"
#include "pinned_clock.h"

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

// Pins time() in this process and in the programs it starts to the second.
void PinClock(std::time_t second)
{
    const char* const file = std::getenv("FAKETIME_TIMESTAMP_FILE");
    ASSERT_NE(file, nullptr) << "run under wine with libfaketime, as tests/CMakeLists.txt does";
    // The file's Linux path names it on drive Z:, wine's view of the Linux root.
    const std::string path = std::string("Z:") + file;
    const std::string written = path + ".new";
    FILE* stamp = std::fopen(written.c_str(), "wb");
    ASSERT_NE(stamp, nullptr) << written;
    const std::string value = FaketimeValue(second);
    std::fwrite(value.data(), 1, value.size(), stamp);
    ASSERT_EQ(std::fclose(stamp), 0) << written;
    // In one step: any thread's reading of the clock reads the file, and
    // libfaketime ends the process on an empty one.
    ASSERT_NE(MoveFileExA(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING), 0) << path;
    ASSERT_EQ(std::time(nullptr), second) << "libfaketime did not pin the clock";
}

TEST(WindowsDemoRun, WritesTheReportWithCrLfLineEnds)
{
    for (const Target& target : kTargetsOfEveryPath) {
        SCOPED_TRACE(testing::Message() << "target " << target.first << ' ' << target.second);
        // Drawn by the C library's rand() that the demo calls too.
        const std::optional<std::time_t> second = FirstSecondDrawing(target);
        ASSERT_TRUE(second.has_value());
        ASSERT_NO_FATAL_FAILURE(PinClock(*second));
        const DemoRun run = RunDemo();
        EXPECT_EQ(run.out, WithCrLf(ExpectedReport(target.first, target.second)));
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
