// The lines of source a replay shows beside its steps, from files as
// editors leave them: the last line with a newline after it or without one;
// and which of them were written after the trace.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "source_lines.h"

namespace {

TEST(SourceLines, TheLastLineIsFoundWithOrWithoutANewlineAfterIt)
{
    const struct {
        const char* name;
        const char* text;
        int32_t line;
        const char* expected;
    } cases[] = {
        {"the last line, a newline after it", "ListInit(&list);\nLCount(&list);\n", 2,
         "LCount(&list);"},
        {"the last line, no newline after it", "ListInit(&list);\nLCount(&list);", 2,
         "LCount(&list);"},
        {"the only line, no newline after it", "LCount(&list);", 1, "LCount(&list);"},
        {"past the last line", "ListInit(&list);\nLCount(&list);\n", 3, ""},
        {"a last line ended by CR LF, less its LF", "ListInit(&list);\r\nLCount(&list);\r\n", 2,
         "LCount(&list);\r"},
    };
    int file_number = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A file of this case's own, in the working directory, where the
        // names of a trace in it are looked up.
        const std::string name = "source_lines_test_" + std::to_string(file_number++) + ".c";
        std::ofstream(name, std::ios::binary) << test.text;
        SourceLines sources;
        SourceLinesInit(&sources, "source_lines_test.trace");
        EXPECT_EQ(std::string(SourceLine(&sources, name, test.line)), test.expected);
        std::remove(name.c_str());
    }
}

// The trace and its sources written at times set here, a minute apart: a
// source is newer than the trace only when written after it.
TEST(SourceLines, ASourceWrittenAfterTheTraceIsNewer)
{
    namespace fs = std::filesystem;
    const std::string trace = "source_lines_times.trace";
    std::ofstream(trace, std::ios::binary) << "{}\n";
    const fs::file_time_type traced = fs::last_write_time(trace);
    const struct {
        const char* name;
        std::chrono::minutes written;  // after the trace
        bool newer;
    } cases[] = {
        {"source_lines_before.c", std::chrono::minutes(-1), false},
        {"source_lines_with.c", std::chrono::minutes(0), false},
        {"source_lines_after.c", std::chrono::minutes(1), true},
    };
    SourceLines sources;
    SourceLinesInit(&sources, trace);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::ofstream(test.name, std::ios::binary) << "LCount(&list);\n";
        fs::last_write_time(test.name, traced + test.written);
        EXPECT_EQ(SourceFileNewer(&sources, test.name), test.newer);
        std::remove(test.name);
    }
    EXPECT_FALSE(SourceFileNewer(&sources, "source_lines_missing.c")) << "a file not found";
    std::remove(trace.c_str());
}

}  // namespace
