// The running of a traced program that --run does, as another command may
// do it too: its trace and its output kept in a folder of the run's own,
// given input, how it ended, its time limit and its trace limit, and the
// folder removed whole, the traces of the program's children with it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "program_run.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The lines of a trace after its header.
int64_t RecordLines(const std::string& trace)
{
    const std::string bytes = ReadFile(trace);
    return static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n')) - 1;
}

TEST(ProgramRun, GivenInputIsReadAndTheOutputAndTraceAreKeptUntilReleased)
{
    const std::string input = "1 2\n3 4\n";
    ProgramRun run;
    ASSERT_TRUE(RunTracedProgram({{RUN_READS_INPUT}, &input, {}}, &run)) << run.error;
    EXPECT_EQ(run.end, RunEnd::Exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(run.output),
              "a point, x y: a point, x y: a point, x y: \nread 2 points\n(1,2)\n(3,4)\n");
    // ListInit, two SetP and LInSert, LFirst, two ShowP and LNext, LNext,
    // and the end record.
    EXPECT_EQ(RecordLines(run.trace), 11);
    const std::string folder = run.folder;
    ReleaseProgramRun(&run);
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(run.folder, "");
}

TEST(ProgramRun, AnExitStatusAndASignalAreSaidAsTheyEndedTheProgram)
{
    ProgramRun run;
    ASSERT_TRUE(RunTracedProgram({{RUN_RETURNS_3}, nullptr, {}}, &run));
    EXPECT_EQ(run.end, RunEnd::Exited);
    EXPECT_EQ(run.status, 3);
    ReleaseProgramRun(&run);
    ASSERT_TRUE(RunTracedProgram({{RUN_ABORTS}, nullptr, {}}, &run));
    EXPECT_EQ(run.end, RunEnd::Signalled);
    EXPECT_EQ(run.status, SIGABRT);
    const ProgramEnd end = ProgramEndOf(run);
    EXPECT_TRUE(end.known && end.signalled);
    EXPECT_EQ(end.signal, "SIGABRT");
    ReleaseProgramRun(&run);
}

// A walk that never ends: killed at the time limit, its trace cut at the
// trace limit, as the tracer cuts it, while it ran on.
TEST(ProgramRun, AProgramPastItsTimeLimitIsKilledAndItsTraceCutAtItsLimit)
{
    ProgramRun run;
    const RunLimits limits{300, 10};
    ASSERT_TRUE(
        RunTracedProgram({{TRACE_ENDLESS, std::to_string(LONG_MAX), "1"}, nullptr, limits}, &run));
    EXPECT_EQ(run.end, RunEnd::TimedOut);
    const ProgramEnd end = ProgramEndOf(run);
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.signal, "SIGKILL");
    // Ten call records and the cut record.
    EXPECT_EQ(RecordLines(run.trace), 11);
    EXPECT_NE(ReadFile(run.trace).find("{\"seq\": 11, \"cut\": {\"calls\": 10, "),
              std::string::npos);
    ReleaseProgramRun(&run);
}

// The child that the program forks writes its trace beside the parent's.
TEST(ProgramRun, ReleasingTheRunRemovesTheTracesOfTheProgramsChildrenToo)
{
    ProgramRun run;
    ASSERT_TRUE(RunTracedProgram({{TRACE_FORK}, nullptr, {}}, &run));
    EXPECT_EQ(run.end, RunEnd::Exited);
    EXPECT_TRUE(Exists(run.trace + ".1"));
    const std::string folder = run.folder;
    ReleaseProgramRun(&run);
    EXPECT_FALSE(Exists(folder));
}

TEST(ProgramRun, AProgramThatCannotBeStartedIsSaidAndLeavesNoFolder)
{
    ProgramRun run;
    EXPECT_FALSE(RunTracedProgram({{"./no such program"}, nullptr, {}}, &run));
    EXPECT_EQ(run.end, RunEnd::NotStarted);
    EXPECT_EQ(run.error, "cannot run ./no such program: No such file or directory");
    EXPECT_EQ(run.folder, "");
}

}  // namespace
