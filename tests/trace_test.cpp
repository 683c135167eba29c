// Programs built against the tracer, run as processes: the same output as
// their untraced builds, the learners' mistakes among them, traces that the
// format, the list model and the replay accept, exact bytes for small
// programs, a program that aborts, calls through a table of the operations,
// trace files that cannot be written, and traces cut at their limits.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "point_list.h"
#include "run_program.h"
#include "trace_check.h"
#include "trace_runs.h"

namespace {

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
        // the three slots the list's memory held before read as unreadable
        {"forgotten_init", FORGOTTEN_INIT, FORGOTTEN_INIT_TRACED, 10, {}},
        // before seq 8, count 3 where seq 7 left 2
        {"count_by_hand", COUNT_BY_HAND, COUNT_BY_HAND_TRACED, 14, {8}},
        {"next_after_end", NEXT_AFTER_END, NEXT_AFTER_END_TRACED, 10, {}},
        {"remove_before_first", REMOVE_BEFORE_FIRST, REMOVE_BEFORE_FIRST_TRACED, 6, {}},
        {"skip_after_remove", SKIP_AFTER_REMOVE, SKIP_AFTER_REMOVE_TRACED, 27, {}},
        {"remove_twice", REMOVE_TWICE, REMOVE_TWICE_TRACED, 15, {}},
        {"first_in_loop", FIRST_IN_LOOP, FIRST_IN_LOOP_TRACED, 15, {}},
        // the 101st and 102nd appends refused
        {"insert_past_full", INSERT_PAST_FULL, INSERT_PAST_FULL_TRACED, 104, {}},
        // the copy's first record is its list's first
        {"list_by_value", LIST_BY_VALUE, LIST_BY_VALUE_TRACED, 3, {}},
        // before seq 4, the cursor 2 where seq 3 left -1
        {"cursor_by_hand", CURSOR_BY_HAND, CURSOR_BY_HAND_TRACED, 6, {4}},
        // before seq 12, slot 0 of the second list holds (9,9), set by the SetP of seq 10
        {"freed_point", FREED_POINT, FREED_POINT_TRACED, 14, {12}},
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

// An exercise's program, or a learner's try at one, which reads its input:
// each is run on every input of its exercise's folder.
struct ExerciseProgram {
    const char* name;
    const char* untraced;
    const char* traced;
    const char* exercise;  // its folder in examples/exercises
    const char* folder;    // where its source is: its exercise's own, or the learners'
};

std::vector<ExerciseProgram> ExercisePrograms()
{
    return {
        {"exercise_remove_matches", EXERCISE_REMOVE_MATCHES, EXERCISE_REMOVE_MATCHES_TRACED,
         "remove_matches", "remove_matches"},
        {"exercise_move_points", EXERCISE_MOVE_POINTS, EXERCISE_MOVE_POINTS_TRACED, "move_points",
         "move_points"},
        {"remove_matches_skips", LEARNER_REMOVE_MATCHES_SKIPS, LEARNER_REMOVE_MATCHES_SKIPS_TRACED,
         "remove_matches", "learners"},
        {"remove_matches_wrong_point", LEARNER_REMOVE_MATCHES_WRONG_POINT,
         LEARNER_REMOVE_MATCHES_WRONG_POINT_TRACED, "remove_matches", "learners"},
        {"remove_matches_stops_early", LEARNER_REMOVE_MATCHES_STOPS_EARLY,
         LEARNER_REMOVE_MATCHES_STOPS_EARLY_TRACED, "remove_matches", "learners"},
        {"move_points_skips", LEARNER_MOVE_POINTS_SKIPS, LEARNER_MOVE_POINTS_SKIPS_TRACED,
         "move_points", "learners"},
        {"move_points_wrong_point", LEARNER_MOVE_POINTS_WRONG_POINT,
         LEARNER_MOVE_POINTS_WRONG_POINT_TRACED, "move_points", "learners"},
        {"move_points_stops_early", LEARNER_MOVE_POINTS_STOPS_EARLY,
         LEARNER_MOVE_POINTS_STOPS_EARLY_TRACED, "move_points", "learners"},
    };
}

std::string ExerciseFolder(const char* folder)
{
    return std::string(SOURCE_DIR) + "/examples/exercises/" + folder;
}

constexpr int kExerciseInputs = 3;

// The input's path, and what it holds, given to the program on stdin.
RunOptions OnInput(const ExerciseProgram& program, int input, std::string* path)
{
    *path = ExerciseFolder(program.exercise) + "/" + std::to_string(input) + ".input";
    RunOptions options;
    options.input = ReadFile(*path);
    return options;
}

TEST(TracedExercises, WriteWhatTheUntracedBuildsWriteAndTracesTheListModelPredicts)
{
    for (const ExerciseProgram& program : ExercisePrograms()) {
        for (int input = 1; input <= kExerciseInputs; input++) {
            std::string path;
            SCOPED_TRACE(std::string(program.name) + " on " + std::to_string(input));
            RunOptions options = OnInput(program, input, &path);
            const RunResult untraced = RunProgram({program.untraced}, options);
            const std::string trace = TracePath(std::string(program.name) + std::to_string(input));
            options.extra_env = {"POINT_LIST_TRACE=" + trace};
            const RunResult traced = RunProgram({program.traced}, options);
            EXPECT_EQ(traced.out, untraced.out);
            EXPECT_EQ(traced.err, "");
            EXPECT_EQ(traced.exit_status, 0);
            EXPECT_EQ(untraced.exit_status, 0);
            const TraceCheck check = CheckTrace(trace, ExerciseFolder(program.folder));
            EXPECT_EQ(check.problems, std::vector<std::string>{});
            EXPECT_EQ(check.changed_between_calls, std::vector<int64_t>{});
        }
    }
}

// The traces an exercise's folder holds are those its program makes of its
// inputs.
TEST(TracedExercises, TheirFoldersHoldTheTracesTheirProgramsMakeOfTheirInputs)
{
    for (const ExerciseProgram& program : ExercisePrograms()) {
        if (std::string(program.folder) != program.exercise) {
            continue;  // a learner's try, whose traces no folder holds
        }
        for (int input = 1; input <= kExerciseInputs; input++) {
            std::string path;
            SCOPED_TRACE(std::string(program.name) + " on " + std::to_string(input));
            RunOptions options = OnInput(program, input, &path);
            const std::string trace = TracePath(std::string(program.name) + std::to_string(input));
            options.extra_env = {"POINT_LIST_TRACE=" + trace};
            ASSERT_EQ(RunProgram({program.traced}, options).exit_status, 0);
            EXPECT_EQ(ReadFile(trace), ReadFile(ExerciseFolder(program.exercise) + "/" +
                                                std::to_string(input) + ".trace"));
        }
    }
}

// A program built against the library alone, run by --run: its output and
// how it ended, and on stderr that its trace is empty; one that cannot be
// run is said so, with exit status 2.
TEST(ExplorerRun, AnUntracedProgramShowsItsOutputAndSaysItsTraceIsEmpty)
{
    const RunResult untraced = RunProgram({REMOVE_MATCHES});
    RunOptions options;
    options.args = {"--run", REMOVE_MATCHES};
    options.extra_env = {"LC_ALL=C.UTF-8", "LANGUAGE="};
    const RunResult run = RunProgram({EXPLORER}, options);
    EXPECT_EQ(run.out, untraced.out + "\nstep 1\nthe program ended with exit status 0\n\n");
    EXPECT_EQ(run.err, std::string("point_list_explorer: the trace of ") + REMOVE_MATCHES +
                           " is empty: the program made no traced call of the list library; "
                           "build it against the tracer to see its calls\n");
    EXPECT_EQ(run.exit_status, 0);
    options.args = {"--run", "/no/such/program", "an argument"};
    const RunResult missing = RunProgram({EXPLORER}, options);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "point_list_explorer: cannot run /no/such/program: No such file or directory\n");
    EXPECT_EQ(missing.exit_status, 2);
#ifndef _WIN32
    // A program in the working folder, named without ./, is not looked for
    // there, as a shell does not: the message says how to name it.
    std::ofstream("run_me_here", std::ios::binary) << "";
    options.args = {"--run", "run_me_here"};
    const RunResult here = RunProgram({EXPLORER}, options);
    EXPECT_EQ(here.err, "point_list_explorer: cannot run run_me_here: No such file or directory; "
                        "a program in this folder is run as ./run_me_here\n");
    EXPECT_EQ(here.exit_status, 2);
    std::remove("run_me_here");
#endif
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

// The four calls, and the end record that says the abort ended it, written
// before the signal ended the program as it would have untraced.
TEST(TraceFormat, AnAbortedProgramLeavesEveryCallBeforeTheAbortAndHowItEnded)
{
    const std::string trace = TracePath("abort");
    const RunResult run = RunTraced({TRACE_ABORT}, trace);
    EXPECT_EQ(run.exit_status, -1) << "it ends by a signal";
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> records = Records(trace);
    ASSERT_EQ(records.size(), 5U);
    EXPECT_EQ(records[3],
              R"({"seq": 4, "file": "tests/trace_programs/abort.c", "line": 15, )"
              R"("function": "main", "call": "LFirst", "args": ["&list", "&first"], "list": 1, )"
              R"("point": [1, 2], "point_ref": 1, "result": 1, )"
              R"("before": {"count": 1, "cursor": -1, "points": [[1, 2]], "refs": [1]}, )"
              R"("after": {"count": 1, "cursor": 0, "points": [[1, 2]], "refs": [1]}})");
    EXPECT_EQ(records[4], R"({"seq": 5, "end": "SIGABRT"})");
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    EXPECT_EQ(check.end, "SIGABRT");
}

// The LCount's list, before and after: twenty points in as many pages,
// one across two pages, one across into a page that cannot be read, one in
// that page, and a null reference.
TEST(TraceFormat, PointsFromManyPagesAndAcrossTheirEndsAreReadOrMarkedUnreadable)
{
    const std::string trace = TracePath("scattered");
    const RunResult run = RunTraced({TRACE_SCATTERED}, trace);
    EXPECT_EQ(run.out, "count 24\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
    std::string points;
    for (int i = 0; i < 20; i++) {
        points += "[" + std::to_string(i) + ", " + std::to_string(-i) + "], ";
    }
    points += R"([7, 8], "unreadable", "unreadable", null)";
    std::string refs;
    for (int i = 0; i < 23; i++) {
        refs += std::to_string(i + 1) + ", ";
    }
    const std::string state =
        R"({"count": 24, "cursor": -1, "points": [)" + points + "], \"refs\": [" + refs + "null]}";
    const std::vector<std::string> records = Records(trace);
    ASSERT_EQ(records.size(), 27U);
    EXPECT_EQ(records[25], R"({"seq": 26, "file": "tests/trace_programs/scattered.c", "line": 45, )"
                           R"("function": "main", "call": "LCount", "args": ["&list"], "list": 1, )"
                           R"("result": 24, "before": )" +
                               state + R"(, "after": )" + state + "}");
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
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
              (std::vector<std::string>{
                  R"({"seq": 1, "file": "tests/trace_programs/table.c", "line": 45, )"
                  R"("function": "main", "call": "LCount", "args": ["&list"], "list": 1, )"
                  R"("result": 1, )"
                  R"("before": {"count": 1, "cursor": 0, "points": [[1, 2]], "refs": [1]}, )"
                  R"("after": {"count": 1, "cursor": 0, "points": [[1, 2]], "refs": [1]}})",
                  R"({"seq": 2, "end": "exit"})"}));
}

TEST(TraceFile, WithoutPointListTraceOrWithAnEmptyOneItIsPointListTraceInTheWorkingDirectory)
{
    const std::string dir = std::string(TRACE_DIR) + "/default_path";
    RunProgram({"mkdir", "-p", dir});
    const std::string trace = dir + "/point_list.trace";
    // How env leaves POINT_LIST_TRACE for the program.
    for (const char* setting : {"--unset=POINT_LIST_TRACE", "POINT_LIST_TRACE="}) {
        SCOPED_TRACE(setting);
        std::remove(trace.c_str());
        const RunResult run = RunProgram(
            {"env", setting, "sh", "-c", "cd \"$0\" && exec \"$1\"", dir, REMOVE_MATCHES_TRACED});
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(ReadFile(trace), ReadFile(EXPECTED_TRACES "/remove_matches.trace"));
    }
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

// The bytes of the first lines of a file, as many as count says.
std::string FirstLines(const std::string& bytes, size_t count)
{
    size_t end = 0;
    for (size_t line = 0; line < count; line++) {
        end = bytes.find('\n', end) + 1;
    }
    return bytes.substr(0, end);
}

std::string CutRecord(int64_t calls, size_t bytes)
{
    return R"({"seq": )" + std::to_string(calls + 1) + R"(, "cut": {"calls": )" +
           std::to_string(calls) + R"(, "bytes": )" + std::to_string(bytes) + "}}\n";
}

// The limit that stopped the trace, as the tracer says it: the default, the
// one POINT_LIST_TRACE_LIMIT sets, or the bytes'.
constexpr char kDefaultLimit[] = " (set POINT_LIST_TRACE_LIMIT for more)";
constexpr char kSetLimit[] = ", the most that POINT_LIST_TRACE_LIMIT sets";
constexpr char kBytesLimit[] = ", as the trace reached 1 GiB";

std::string StoppedRecording(const std::string& trace, int64_t calls, const char* limit)
{
    return "point_list trace: " + trace + ": stopped recording after " + std::to_string(calls) +
           (calls == 1 ? " call" : " calls") + limit + "\n";
}

RunResult RunLimited(const std::vector<std::string>& command, const std::string& trace,
                     const std::string& limit)
{
    RunOptions options;
    options.extra_env = {"POINT_LIST_TRACE=" + trace, "POINT_LIST_TRACE_LIMIT=" + limit};
    return RunProgram(command, options);
}

// remove_matches makes 38 calls: a limit below that cuts its trace after
// that many of its records, which are those of the whole trace; one of 38
// or more leaves the whole trace.
TEST(TraceLimit, PointListTraceLimitCutsTheTraceAfterThatManyCallsAndTheRunGoesOn)
{
    const RunResult untraced = RunProgram({REMOVE_MATCHES});
    const std::string whole = ReadFile(EXPECTED_TRACES "/remove_matches.trace");
    for (const int64_t limit : {1, 5, 37, 38, 39}) {
        SCOPED_TRACE(limit);
        const std::string trace = TracePath("limit_" + std::to_string(limit));
        const RunResult run = RunLimited({REMOVE_MATCHES_TRACED}, trace, std::to_string(limit));
        EXPECT_EQ(run.out, untraced.out);
        EXPECT_EQ(run.exit_status, untraced.exit_status);
        if (limit >= 38) {
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadFile(trace), whole);
            continue;
        }
        EXPECT_EQ(run.err, StoppedRecording(trace, limit, kSetLimit));
        const std::string recorded = FirstLines(whole, 1 + static_cast<size_t>(limit));
        EXPECT_EQ(ReadFile(trace), recorded + CutRecord(limit, recorded.size()));
        const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
        EXPECT_EQ(check.problems, std::vector<std::string>{});
        EXPECT_EQ(check.records, limit);
        EXPECT_TRUE(check.cut);
    }
}

TEST(TraceLimit, OneThatIsNotAPositiveWholeNumberIsReportedAndTheDefaultHolds)
{
    const std::string whole = ReadFile(EXPECTED_TRACES "/remove_matches.trace");
    for (const char* limit : {"0", "-5", "+5", " 5", "5 ", "5x", "1.5", "0x10", ""}) {
        SCOPED_TRACE(limit);
        const std::string trace = TracePath("bad_limit");
        const RunResult run = RunLimited({REMOVE_MATCHES_TRACED}, trace, limit);
        const std::string said = *limit == '\0'
                                     ? std::string("empty, not a positive whole number")
                                     : std::string("not a positive whole number: ") + limit;
        EXPECT_EQ(run.err, "point_list trace: POINT_LIST_TRACE_LIMIT: " + said + "\n");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(ReadFile(trace), whole);
    }
    // Past what 64 bits hold: no limit that a run can reach.
    const std::string trace = TracePath("huge_limit");
    const RunResult run =
        RunLimited({REMOVE_MATCHES_TRACED}, trace, "0099999999999999999999999999");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(trace), whole);
}

TEST(TraceLimit, ACutTraceReleasesEverythingTheTracerHeldAtExit)
{
    const std::string trace = TracePath("cut");
    const RunResult run = RunLimited(CheckingMemory(FORGOTTEN_INIT_TRACED), trace, "3");
    EXPECT_EQ(run.err, StoppedRecording(trace, 3, kSetLimit));
    EXPECT_EQ(run.exit_status, 0);
}

// What a run of the endless program wrote to its trace, read from a pipe
// as it comes, so that a trace of a gigabyte needs no room on the disk.
struct PipedRun {
    int status = -1;
    std::string out;
    std::string err;
    int64_t lines = 0;
    size_t bytes = 0;
    std::string last_line;  // its newline included
};

PipedRun RunEndless(int64_t turns, int points)
{
    const std::string out = TracePath("endless_out");
    const std::string err = TracePath("endless_err");
    const std::string command = "POINT_LIST_TRACE=/dev/fd/3 '" + std::string(TRACE_ENDLESS) + "' " +
                                std::to_string(turns) + " " + std::to_string(points) + " 3>&1 >'" +
                                out + "' 2>'" + err + "'";
    PipedRun run;
    // The shell makes the redirections: the trace on the pipe, the output
    // and errors to their files.
    FILE* trace = popen(command.c_str(), "r");  // NOLINT(cert-env33-c)
    // A pipe of 1 MiB, the most it may be: with the 64 KiB it starts with,
    // a gigabyte takes three times as long to pass.
    fcntl(fileno(trace), F_SETPIPE_SZ, 1 << 20);
    std::vector<char> piece(size_t{1} << 20);
    std::string line;  // the last line's bytes so far
    for (size_t got = 0; (got = std::fread(piece.data(), 1, piece.size(), trace)) > 0;) {
        run.bytes += got;
        // By memchr: a loop of the test's own over a gigabyte would take a
        // minute in the sanitizers' build.
        const char* from = piece.data();
        const char* const end = from + got;
        for (const void* newline = nullptr;
             (newline = std::memchr(from, '\n', static_cast<size_t>(end - from))) != nullptr;) {
            const char* const line_end = static_cast<const char*>(newline) + 1;
            line.append(from, line_end);
            run.lines++;
            run.last_line.swap(line);
            line.clear();
            from = line_end;
        }
        line.append(from, end);
    }
    run.status = pclose(trace);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// 1 + 2 POINTS calls to fill the list, then 2 a turn: a million turns of a
// list of one point make more than a million calls, of records short
// enough that a million of them hold less than 1 GiB.
TEST(TraceLimit, AnEndlessLoopIsCutAfterAMillionCallsByDefault)
{
    const PipedRun run = RunEndless(1000000, 1);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2000003 calls\n");
    EXPECT_EQ(run.err, StoppedRecording("/dev/fd/3", 1000000, kDefaultLimit));
    EXPECT_EQ(run.lines, 1 + 1000000 + 1);
    EXPECT_EQ(run.last_line, CutRecord(1000000, run.bytes - run.last_line.size()));
}

// With a full list of the widest coordinates, a record takes some 6.5 KB,
// and 1 GiB comes first: the cut record follows the last call record that
// fits within it.
TEST(TraceLimit, AnEndlessLoopIsCutBeforeItsTracePasses1GiB)
{
    constexpr size_t kGiB = size_t{1} << 30;
    constexpr size_t kRecordBytes = 6600;
    const PipedRun run = RunEndless(250000, LIST_CAPACITY);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "500201 calls\n");
    const int64_t calls = run.lines - 2;
    EXPECT_EQ(run.err, StoppedRecording("/dev/fd/3", calls, kBytesLimit));
    const size_t recorded = run.bytes - run.last_line.size();
    EXPECT_EQ(run.last_line, CutRecord(calls, recorded));
    EXPECT_LE(recorded, kGiB);
    EXPECT_GT(recorded + kRecordBytes, kGiB);
}

}  // namespace
