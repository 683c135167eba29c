// The explorer as a POSIX process: a long session and replays under the
// leak checker, the demo drawing its target from a pinned clock, and output
// that cannot be written, as it is or converted.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "expected_report.h"
#include "pinned_clock.h"
#include "run_program.h"

namespace {

struct Session {
    std::string script;
    std::string refusals;  // what the explorer must write on stderr
};

// Every command, bad lines among them, over and over: the list fills,
// empties, is restored by back, replaced by demos and refuses appends.
Session LongMixedSession()
{
    const struct {
        const char* line;
        const char* refusal;  // null for a good line
    } round[] = {
        {"fill 60", nullptr},
        {"insert -5 7", nullptr},
        {"next", nullptr},
        {"next", nullptr},
        {"remove", nullptr},
        {"remove", nullptr},
        {"back", nullptr},
        {"fill 50", nullptr},
        {"insert 1 2", nullptr},
        {"walk", nullptr},
        {"remove", nullptr},
        {"first", nullptr},
        {"LRemove", nullptr},
        {"count", nullptr},
        {"demo 3 4", nullptr},
        {"next", nullptr},
        {"remove", nullptr},
        {"back", nullptr},
        {"back", nullptr},
        {"demo 1 2", nullptr},
        {"init", nullptr},
        {"back", nullptr},
        {"fill 1000", nullptr},
        {"demo 7 7", nullptr},
        {"remove", nullptr},
        {"walk", nullptr},
        {"ListInit", nullptr},
        {"remove", nullptr},
        {"back", nullptr},
        {"inser 1", "unknown command \"inser\"; did you mean \"insert\"?"},
        {"fill -1", "fill: N \"-1\" is outside 0 to 1000"},
    };
    Session session;
    int line_number = 0;
    for (int i = 0; i < 100; i++) {
        for (const auto& line : round) {
            session.script += std::string(line.line) + "\n";
            line_number++;
            if (line.refusal != nullptr) {
                session.refusals += "point_list_explorer: line " + std::to_string(line_number) +
                                    ": " + line.refusal + "\n";
            }
        }
    }
    return session;
}

TEST(ExplorerMemory, ALongMixedSessionLeavesNothingUnreleased)
{
    const std::vector<std::string> command = CheckingMemory(EXPLORER);
    const Session session = LongMixedSession();
    const struct {
        const char* name;
        std::vector<std::string> args;
    } modes[] = {{"quiet", {"--quiet"}}, {"every step drawn", {}}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        RunOptions options;
        options.args = mode.args;
        options.input = session.script;
        const RunResult run = RunProgram(command, options);
        EXPECT_EQ(run.err, session.refusals);
        EXPECT_EQ(run.exit_status, 1);
    }
}

// Without a target, demo draws one as the demo does, from the current second.
TEST(ExplorerDemo, DrawsTheTargetAsTheDemoDoesAndReleasesWhatItRemoves)
{
    for (const Target& target : kTargetsOfEveryPath) {
        SCOPED_TRACE(testing::Message() << "target " << target.first << ' ' << target.second);
        const std::optional<std::time_t> second = FirstSecondDrawing(target);
        ASSERT_TRUE(second.has_value());
        RunOptions options;
        options.args = {"--quiet"};
        options.input = "demo\n";
        const RunResult run = RunPinnedAt(*second, CheckingMemory(EXPLORER), options);
        EXPECT_EQ(run.out, ExpectedReport(target.first, target.second));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(REPLAY_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A trace of every call and each of its outcomes, whole and with a bad
// record at its end.
TEST(ExplorerReplay, AReplayLeavesNothingUnreleased)
{
    const std::string trace = std::string(REPLAY_FIXTURES) + "/every_call.trace";
    const std::string bad_trace = "explorer_replay_memcheck_bad.trace";
    std::ofstream(bad_trace, std::ios::binary) << ReadFixture("every_call.trace") << "[2]\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
        std::string err;
        int exit_status;
    } runs[] = {
        {"every step drawn", {"--replay", trace}, ReadFixture("every_call.steps"), "", 0},
        {"quiet", {"--quiet", "--replay", trace}, ReadFixture("every_call.quiet"), "", 0},
        {"a bad record",
         {"--quiet", "--replay", bad_trace},
         ReadFixture("every_call.quiet"),
         "point_list_explorer: " + bad_trace + ": line 31: a record must be a JSON object\n",
         1},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        RunOptions options;
        options.args = run.args;
        options.extra_env = {"LC_ALL=C.UTF-8"};  // the steps show the full-list line in UTF-8
        const RunResult result = RunProgram(CheckingMemory(EXPLORER), options);
        EXPECT_EQ(result.out, run.out);
        EXPECT_EQ(result.err, run.err);
        EXPECT_EQ(result.exit_status, run.exit_status);
    }
    std::remove(bad_trace.c_str());
}

TEST(ExplorerOutput, AFailedWriteExitsOneWithTheReason)
{
    RunOptions options;
    options.args = {"--quiet"};
    options.input = "fill 3\nwalk\ncount\n";
    options.stdout_path = "/dev/full";
    const RunResult run = RunProgram({EXPLORER}, options);
    EXPECT_EQ(run.err,
              std::string("point_list_explorer: write error: ") + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(run.exit_status, 1);
}

// Converting the Korean, the explorer writes its steps to the real output
// through a stream of its own, whose failure it reports the same way.
TEST(ExplorerOutput, AFailedWriteOfConvertedStepsExitsOneWithTheReason)
{
    RunOptions options;
    options.input = "demo 3 4\nfill 3\nwalk\n";
    options.extra_env = {"LANG=C.UTF-8"};
    options.stdout_path = "/dev/full";
    const RunResult run = RunProgram({EXPLORER}, options);
    EXPECT_EQ(run.err,
              std::string("point_list_explorer: write error: ") + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(run.exit_status, 1);
}

}  // namespace
