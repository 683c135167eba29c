// The lines of source a replay shows beside its steps, from files as
// editors leave them: the last line with a newline after it or without one.
#include <gtest/gtest.h>

#include <cstdio>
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

}  // namespace
