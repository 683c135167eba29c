// Programs built against the tracer, run as processes: the same output as
// their untraced builds, traces that the format, the list model and the
// replay accept, exact bytes for small programs, a program that aborts, calls
// through a table of the operations, and trace files that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "trace_check.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A trace file of the running test's own, as ctest runs tests side by side.
std::string TracePath(const std::string& program)
{
    std::string path = std::string(TRACE_DIR) + "/" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
                       program + ".trace";
    std::remove(path.c_str());
    return path;
}

RunResult RunTraced(const std::vector<std::string>& command, const std::string& trace)
{
    RunOptions options;
    options.extra_env = {"POINT_LIST_TRACE=" + trace};
    return RunProgram(command, options);
}

// The lines of a trace after the header.
std::vector<std::string> Records(const std::string& trace)
{
    std::vector<std::string> records;
    std::istringstream lines(ReadFile(trace));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        records.push_back(line);
    }
    return records;
}

struct Example {
    const char* name;
    const char* untraced;
    const char* traced;
    int64_t records;
    std::vector<int64_t> changed_between_calls;
};

std::vector<Example> Examples()
{
    return {
        {"remove_matches", REMOVE_MATCHES, REMOVE_MATCHES_TRACED, 38, {}},
        {"move_points", MOVE_POINTS, MOVE_POINTS_TRACED, 33, {}},
        // before seq 5, slot 0 holds (2,3), set by the SetP of seq 4; before seq
        // 7, slots 0 and 1 hold (3,4)
        {"reused_point", REUSED_POINT, REUSED_POINT_TRACED, 14, {5, 7}},
    };
}

TEST(TracedExamples, WriteWhatTheUntracedBuildsWriteAndExitAlike)
{
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.name);
        const RunResult untraced = RunProgram({example.untraced});
        const RunResult traced = RunTraced({example.traced}, TracePath(example.name));
        EXPECT_EQ(traced.out, untraced.out);
        EXPECT_EQ(traced.err, untraced.err);
        EXPECT_EQ(traced.exit_status, untraced.exit_status);
        EXPECT_EQ(traced.exit_status, 0);
        EXPECT_FALSE(traced.out.empty());
    }
}

TEST(TracedExamples, LeaveTracesThatTheListModelPredicts)
{
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.name);
        const std::string trace = TracePath(example.name);
        ASSERT_EQ(RunTraced({example.traced}, trace).exit_status, 0);
        const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
        EXPECT_EQ(check.problems, std::vector<std::string>{});
        EXPECT_EQ(check.records, example.records);
        EXPECT_EQ(check.changed_between_calls, example.changed_between_calls);
    }
}

// The replay's tests replay these files, and the Windows build's test
// compares its trace of move_points with the same file: both open the trace
// in binary mode, so every line ends in LF alone.
TEST(TracedExamples, WriteExactlyTheExpectedTraces)
{
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.name);
        const std::string trace = TracePath(example.name);
        ASSERT_EQ(RunTraced({example.traced}, trace).exit_status, 0);
        EXPECT_EQ(ReadFile(trace),
                  ReadFile(std::string(EXPECTED_TRACES) + "/" + example.name + ".trace"));
    }
}

TEST(TracedExamples, ReleaseEverythingTheTracerHeldAtExit)
{
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.name);
        const RunResult run = RunTraced(CheckingMemory(example.traced), TracePath(example.name));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

// A list filled past its capacity, and removals with the cursor on no
// element, as the C program checks them untraced.
TEST(TracedCProgram, FollowsTheModelPastCapacityAndOnNoElement)
{
    const std::string trace = TracePath("c_consumer");
    const RunResult traced = RunTraced({C_CONSUMER_TRACED}, trace);
    const RunResult untraced = RunProgram({C_CONSUMER});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.exit_status, 0);
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    EXPECT_EQ(check.records, 343);
    EXPECT_EQ(check.changed_between_calls, std::vector<int64_t>{});
}

TEST(TraceFormat, ASmallProgramsTraceIsExactlyTheExpectedBytes)
{
    const std::string trace = TracePath("exact");
    const RunResult run = RunTraced({TRACE_EXACT}, trace);
    EXPECT_EQ(run.out, "next 2\n(-1,2)\nPComp -1\ncount 1\n(-1,2)\n(-1,2)\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(ReadFile(trace), ReadFile(EXPECTED_TRACES "/exact.trace"));
}

// What the tracer writes, the replay must take whole: escaped names,
// lists that are not valid and lists past their capacity among them.
TEST(TraceFormat, TheReplayTakesEveryTraceTheTracerWrites)
{
    // Each program's name and its traced build.
    std::vector<std::pair<const char*, const char*>> programs = {
        {"exact", TRACE_EXACT}, {"table", TRACE_TABLE}, {"c_consumer", C_CONSUMER_TRACED}};
    const std::vector<Example> examples = Examples();
    std::transform(
        examples.begin(), examples.end(), std::back_inserter(programs),
        [](const Example& example) { return std::make_pair(example.name, example.traced); });
    for (const auto& [name, program] : programs) {
        SCOPED_TRACE(name);
        const std::string trace = TracePath(name);
        ASSERT_EQ(RunTraced({program}, trace).exit_status, 0);
        RunOptions options;
        options.args = {"--quiet", "--replay", trace};
        const RunResult replay = RunProgram({EXPLORER}, options);
        EXPECT_EQ(replay.err, "");
        EXPECT_EQ(replay.exit_status, 0);
    }
}

TEST(TraceFormat, AnAbortedProgramLeavesEveryCallBeforeTheAbort)
{
    const std::string trace = TracePath("abort");
    const RunResult run = RunTraced({TRACE_ABORT}, trace);
    EXPECT_EQ(run.exit_status, -1) << "it ends by a signal";
    const std::vector<std::string> records = Records(trace);
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records.back(),
              R"({"seq": 4, "file": "tests/trace_programs/abort.c", "line": 15, )"
              R"("function": "main", "call": "LFirst", "list": 1, "point": [1, 2], "result": 1, )"
              R"("before": {"count": 1, "cursor": -1, "points": [[1, 2]]}, )"
              R"("after": {"count": 1, "cursor": 0, "points": [[1, 2]]}})");
}

// What the table program writes, traced or not.
constexpr char kTableOutput[] = "(1,2)\n(3,4)\nPComp -1, count 2\nremoved x 3\ncount 1, errno 0\n";

TEST(TraceFormat, CallsThroughATableOfTheOperationsGoUntraced)
{
    const std::string trace = TracePath("table");
    const RunResult run = RunTraced({TRACE_TABLE}, trace);
    EXPECT_EQ(run.out, kTableOutput);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(Records(trace),
              std::vector<std::string>{
                  R"({"seq": 1, "file": "tests/trace_programs/table.c", "line": 45, )"
                  R"("function": "main", "call": "LCount", "list": 1, "result": 1, )"
                  R"("before": {"count": 1, "cursor": 0, "points": [[1, 2]]}, )"
                  R"("after": {"count": 1, "cursor": 0, "points": [[1, 2]]}})"});
}

TEST(TraceFile, WithoutPointListTraceItIsPointListTraceInTheWorkingDirectory)
{
    const std::string dir = std::string(TRACE_DIR) + "/default_path";
    RunProgram({"mkdir", "-p", dir});
    const std::string trace = dir + "/point_list.trace";
    std::remove(trace.c_str());
    const RunResult run = RunProgram({"env", "-u", "POINT_LIST_TRACE", "sh", "-c",
                                      "cd \"$0\" && exec \"$1\"", dir, REMOVE_MATCHES_TRACED});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(Records(trace).size(), 38U);
}

TEST(TraceFile, OneThatCannotBeWrittenIsReportedOnceAndTheRunGoesOnUntraced)
{
    const RunResult untraced = RunProgram({REMOVE_MATCHES});
    const struct {
        const char* name;
        std::string path;
        int error;
    } cases[] = {
        {"in a missing folder", std::string(TRACE_DIR) + "/missing/point_list.trace", ENOENT},
        {"a folder", TRACE_DIR, EISDIR},
        {"opened, but every write fails", "/dev/full", ENOSPC},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const RunResult run = RunTraced({REMOVE_MATCHES_TRACED}, test.path);
        EXPECT_EQ(run.err,
                  "point_list trace: " + test.path + ": " + std::strerror(test.error) + "\n");
        EXPECT_EQ(run.out, untraced.out);
        EXPECT_EQ(run.exit_status, untraced.exit_status);
    }
}

TEST(TraceFile, AFailedWriteLeavesErrnoAsTheOperationLeftIt)
{
    const RunResult run = RunTraced({TRACE_TABLE}, "/dev/full");
    EXPECT_EQ(run.out, kTableOutput);
    EXPECT_EQ(run.err, std::string("point_list trace: /dev/full: ") + std::strerror(ENOSPC) + "\n");
}

}  // namespace
