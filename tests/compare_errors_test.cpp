// The explorer's --compare as a program: a trace that is not one, or that
// is bad at a record, whichever run's it is, exits 2 with the message the
// replay gives it, having written nothing, and so does one that cannot be
// read; the options it cannot go with are refused; a trace agrees with
// itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "explorer_run.h"
#include "trace_format.h"

namespace {

// Every refusal prints this text after its message, and the test compares it whole, so a change to
// the explorer's usage has to be made here too, and in check_test.cpp, which holds the same text.
constexpr char kUsage[] =
    "usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
    "       point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
    "       point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
    "       point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n";

// A file that cannot be opened gives an empty string, not an error, so a wrong EXERCISES path
// shows up only when a test's expectations fail.
std::string ExerciseTrace()
{
    std::ifstream file(std::string(EXERCISES) + "/remove_matches/1.trace", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A file in the folder the explorer runs in, removed when it goes.
struct Scratch {
    std::string name;
    // The running test's name keeps two tests from sharing a file; within one test, files alive
    // together need a different what. Construct it only inside a test, since current_test_info()
    // is null elsewhere.
    Scratch(const char* what, const std::string& text)
        : name(std::string("compare_errors_") +
               testing::UnitTest::GetInstance()->current_test_info()->name() + "." + what)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the explorer is started.
        std::ofstream(name, std::ios::binary) << text;
    }
    ~Scratch() { std::remove(name.c_str()); }
    // A copy's destructor would remove the file while the first object still names it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    Scratch(Scratch&&) = delete;
    Scratch& operator=(Scratch&&) = delete;
};

TEST(ExplorerCompare, ABadTraceOfEitherRunExitsTwoWithTheReplaysMessage)
{
    const std::string header = std::string(TRACE_FORMAT_HEADER_LINE) + "\n";
    const std::string init =
        "{\"seq\": 1, \"file\": \"a.c\", \"line\": 3, \"function\": \"main\", \"call\": "
        "\"ListInit\", \"args\": [\"&list\"], \"list\": 1, \"after\": {\"count\": 0, \"cursor\": "
        "-1, \"points\": [], \"refs\": []}}\n";
    const struct {
        const char* name;
        std::string trace;
        std::string message;
    } bad_traces[] = {
        {"not a trace", "not a trace\n",
         std::string("line 1: not a point_list trace: its first line is not ") +
             TRACE_FORMAT_HEADER_LINE},
        {"a record out of order", header + init + init, "line 3: seq 1 where 2 comes next"},
    };
    const Scratch good("good.trace", ExerciseTrace());
    for (const auto& bad : bad_traces) {
        SCOPED_TRACE(bad.name);
        for (const bool quiet : {false, true}) {
            const std::string options = quiet ? "--quiet --compare " : "--compare ";
            // The bad trace stands second here and first in the run below. Each message has to
            // name the file at fault, and the empty output shows that nothing is reported before
            // both traces are found good.
            const ExplorerRun yours = RunExplorer(options + good.name, bad.trace);
            EXPECT_EQ(yours.out, "");
            EXPECT_EQ(yours.err,
                      AsWritten("point_list_explorer: " + yours.file + ": " + bad.message + "\n"));
            EXPECT_EQ(yours.exit_status, 2);
            const Scratch theirs("bad.trace", bad.trace);
            const ExplorerRun exercise = RunExplorer(options + theirs.name, ExerciseTrace());
            EXPECT_EQ(exercise.out, "");
            EXPECT_EQ(exercise.err,
                      AsWritten("point_list_explorer: " + theirs.name + ": " + bad.message + "\n"));
            EXPECT_EQ(exercise.exit_status, 2);
        }
    }
}

TEST(ExplorerCompare, ATraceThatCannotBeReadExitsTwo)
{
    const ExplorerRun run = RunExplorer("--compare no_such.trace", ExerciseTrace());
    EXPECT_EQ(run.out, "");
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // system's reason after it open.
    EXPECT_EQ(run.err.rfind("point_list_explorer: cannot read no_such.trace: ", 0), 0U) << run.err;
    EXPECT_EQ(run.exit_status, 2);
}

TEST(ExplorerCompare, IsRefusedWithoutItsTwoTracesAndWithTheOptionsItCannotGoWith)
{
    // RunExplorer adds a file of its own after the options: "--compare" alone thus has one trace,
    // and "--compare a.trace b.trace" has a third operand, refused as a FILE. The named traces are
    // never made, so the refusal has to come before any is read.
    const struct {
        const char* options;
        const char* message;
    } refused[] = {
        {"--compare", "--compare needs an EXPECTED_TRACE and a TRACE"},
        {"--predict --compare a.trace", "--predict cannot be used with --compare"},
        {"--replay a.trace --compare b.trace", "--compare cannot be used with --replay"},
        {"--compare a.trace b.trace", "--compare takes no FILE of commands"},
    };
    for (const auto& refusal : refused) {
        SCOPED_TRACE(refusal.options);
        const ExplorerRun run = RunExplorer(refusal.options, "");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, AsWritten(std::string("point_list_explorer: ") + refusal.message + "\n" +
                                     kUsage));
        EXPECT_EQ(run.exit_status, 2);
    }
}

TEST(ExplorerCompare, ATraceAgreesWithItself)
{
    const Scratch exercise("exercise.trace", ExerciseTrace());
    const ExplorerRun quiet = RunExplorer("--quiet --compare " + exercise.name, ExerciseTrace());
    EXPECT_EQ(quiet.out, AsWritten("same\n"));
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.exit_status, 0);
    const ExplorerRun told = RunExplorer("--compare " + exercise.name, ExerciseTrace());
    // The 13 is the number of changes in remove_matches/1.trace, so it has to follow any change to
    // that trace.
    EXPECT_EQ(told.out,
              AsWritten("Your run makes the same changes as the exercise's: 13 in all.\n\n"));
    EXPECT_EQ(told.exit_status, 0);
}

}  // namespace
