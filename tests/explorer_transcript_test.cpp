// Runs the explorer on short scripts in --quiet mode and compares every byte
// it writes, and its exit status, with the transcript expected.
#include <gtest/gtest.h>

#include <string>

#include "expected_report.h"
#include "explorer_run.h"
#include "list_model.h"

namespace {

// One script and all it must produce. A case where no line is refused leaves out err and
// exit_status and so expects an empty stderr and status 0; a case with refused lines must give
// both. An append to a full list is not a refused line: its message belongs in out, and the status
// stays 0.
struct Transcript {
    const char* name;
    std::string script;
    std::string out;
    std::string err{};
    int exit_status = 0;
};

// Runs each script in a process of its own, so no list or undo history carries over between cases.
// Expected texts are written with LF alone, and AsWritten adapts them to the platform. The checks
// are EXPECTs, so one failing case does not hide those after it.
void ExpectTranscripts(std::initializer_list<Transcript> transcripts)
{
    for (const Transcript& transcript : transcripts) {
        SCOPED_TRACE(transcript.name);
        const ExplorerRun run = RunExplorer("--quiet", transcript.script);
        EXPECT_EQ(run.out, AsWritten(transcript.out));
        EXPECT_EQ(run.err, AsWritten(transcript.err));
        EXPECT_EQ(run.exit_status, transcript.exit_status);
    }
}

std::string Repeated(int count, const std::string& text)
{
    std::string repeated;
    for (int i = 0; i < count; i++) {
        repeated += text;
    }
    return repeated;
}

// The line number counts from 1 and includes blank and refused lines, so a line added to a script
// shifts the number of each refusal after it.
std::string Refused(int line, const std::string& what)
{
    return "point_list_explorer: line " + std::to_string(line) + ": " + what + "\n";
}

TEST(ExplorerTranscript, EachListCommandWritesItsResult)
{
    // In quiet mode next and first write 1 and the point, or 0 when there is none; remove writes
    // the point or null; insert, fill and init write nothing unless the list is full. In the
    // middle removal, the cursor stands on (3,4) when remove takes it and steps back to (2,3), so
    // the next LNext delivers (4,5), skipping nothing.
    ExpectTranscripts({
        {"an empty script", "", ""},
        {"blank lines, a comment, blanks around and a CR", "\n# count\n  \t\n\tcount \r\n", "0\n"},
        // after: a b c, cursor -1
        {"LNext alone walks a fresh list", "fill 3\nnext\nnext\nnext\nnext\n",
         "1 (1,2)\n1 (2,3)\n1 (3,4)\n0\n"},
        {"both names of a command", "insert 3 4\nLInSert -5 7\nLCount\ncount\nLNext\n",
         "2\n2\n1 (3,4)\n"},
        {"first on an empty list, then on one element", "first\ninsert 1 1\nLFirst\n",
         "0\n1 (1,1)\n"},
        // before: a b c d e, cursor on c; after: a b d e, cursor on b
        {"remove in the middle, then next delivers what followed",
         "fill 5\nfirst\nnext\nnext\nremove\nnext\nwalk\n",
         "1 (1,2)\n1 (2,3)\n1 (3,4)\n(3,4)\n1 (4,5)\n(1,2)\n(2,3)\n(4,5)\n(5,6)\n"},
        // before: a b, cursor on a; after: b, cursor -1
        {"remove the first, then the cursor is on no element",
         "fill 2\nfirst\nLRemove\nremove\nnext\n", "1 (1,2)\n(1,2)\nnull\n1 (2,3)\n"},
        {"remove on no element: fresh, not walked, emptied",
         "remove\nfill 1\nremove\nnext\nremove\nremove\ncount\n",
         "null\nnull\n1 (1,2)\n(1,2)\nnull\n0\n"},
        {"a walk of an empty list writes nothing", "walk\nfill 1\ninit\nwalk\n", ""},
        {"an ended walk rests on the last element", "fill 2\nwalk\nnext\ninsert 9 9\nnext\n",
         "(1,2)\n(2,3)\n0\n1 (9,9)\n"},
        {"init empties the list and restarts the cursor",
         "fill 3\nnext\nnext\nListInit\ncount\nnext\n", "1 (1,2)\n1 (2,3)\n0\n0\n"},
        {"extreme and signed coordinates", "insert -2147483648 2147483647\ninsert +5 -0\nwalk\n",
         "(-2147483648,2147483647)\n(5,0)\n"},
        {"the 101st append is refused with the full-list line", "fill 100\ninsert 7 7\ncount\n",
         FullListLine() + "100\n"},
        {"fill past the capacity refuses each extra point", "fill 98\nfill 5\ncount\n",
         Repeated(3, FullListLine()) + "100\n"},
        {"fill 0 and fill 1000", "fill 0\ncount\nfill 1000\ncount\n",
         "0\n" + Repeated(900, FullListLine()) + "100\n"},
        {"quit ends the script", "insert 1 2\nquit\ncount\n", ""},
    });
}

TEST(ExplorerTranscript, BackRestoresTheListAsItWas)
{
    // A back is not itself a command to undo: two in a row go two commands back. Commands that
    // change nothing, such as count or a refused append, still take a place in the history, so one
    // back after them undoes just them. Output already written stays, which is why each expected
    // text still holds the lines of the undone commands.
    ExpectTranscripts({
        // before: a b c, cursor on b; after back: a b c d e f, cursor on c
        {"back undoes a removal and the cursor's move",
         "fill 6\nfirst\nnext\nnext\nremove\nback\nwalk\n",
         "1 (1,2)\n1 (2,3)\n1 (3,4)\n(3,4)\n(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n(6,7)\n"},
        {"back after next puts the cursor back", "fill 3\nnext\nnext\nback\nnext\n",
         "1 (1,2)\n1 (2,3)\n1 (2,3)\n"},
        {"back through init brings the points back", "fill 3\nnext\ninit\nback\nnext\ncount\n",
         "1 (1,2)\n1 (2,3)\n3\n"},
        {"back through fill", "insert 9 9\nfill 4\nback\nwalk\n", "(9,9)\n"},
        {"back through a refused append", "fill 100\ninsert 1 1\nback\ncount\n",
         FullListLine() + "100\n"},
        {"back through demo", "insert 9 9\ndemo 3 4\nback\nwalk\n",
         ExpectedReport(3, 4) + "(9,9)\n"},
        {"back undoes count, one command at a time", "insert 1 2\ncount\nback\nback\ncount\n",
         "1\n0\n"},
        {"back with nothing to undo is refused", "back\ninsert 1 2\nback\nback\ncount\n", "0\n",
         Refused(1, "back: nothing to undo") + Refused(4, "back: nothing to undo"), 1},
    });
}

TEST(ExplorerTranscript, BackReachesTheLast1000Commands)
{
    std::string script = "insert 1 1\n";
    for (int i = 0; i < 1000; i++) {
        script += "next\n";
    }
    script += Repeated(1000, "back\n") + "count\nback\n";
    // The first insert is 1001 commands back: it stays, and so does its
    // point; the count after is one command more to undo.
    ExpectTranscripts({
        {"1000 backs, then the 1001st", script + "back\n",
         "1 (1,1)\n" + Repeated(999, "0\n") + "1\n", Refused(2004, "back: nothing to undo"), 1},
    });
}

// All the demos run in one session, so each after the first starts on the list and cursor its
// predecessor left and must still write the same report as on a fresh list. The targets include
// points the demo's list holds, such as (3,4), and points it lacks, such as (7,7).
TEST(ExplorerTranscript, DemoWritesTheDemosReportForEveryTarget)
{
    std::string script;
    std::string report;
    for (int target_x = 1; target_x <= 7; target_x++) {
        for (int target_y = 1; target_y <= 7; target_y++) {
            script += "demo " + std::to_string(target_x) + " " + std::to_string(target_y) + "\n";
            report += ExpectedReport(target_x, target_y);
        }
    }
    ExpectTranscripts({{"all 49 targets, one after another", script, report}});
}

TEST(ExplorerTranscript, DemoLeavesItsListToExplore)
{
    // After demo 3 4 the cursor rests on the last of four points, so next writes 0 until first
    // moves it. Target (7,7) removes nothing: all five points stay with the cursor on (5,6), which
    // remove then takes, leaving 4.
    ExpectTranscripts({
        // after demo 3 4: (1,2) (2,3) (4,5) (5,6), cursor on the last
        {"the demo's points replace the list's", "fill 7\ndemo 3 4\ncount\nnext\nfirst\n",
         ExpectedReport(3, 4) + "4\n0\n1 (1,2)\n"},
        {"a target that matches nothing", "demo 7 7\nremove\ncount\n",
         ExpectedReport(7, 7) + "(5,6)\n4\n"},
    });
}

TEST(ExplorerTranscript, HelpListsEveryCommand)
{
    // The whole text is compared, column padding included, so a command added or reworded in the
    // explorer needs the same change here.
    ExpectTranscripts({{"help", "help\n",
                        "ListInit, init       empty the list, releasing its points\n"
                        "LInSert, insert X Y  append the point (X,Y)\n"
                        "LCount, count        the number of elements\n"
                        "LFirst, first        move the cursor to the first element\n"
                        "LNext, next          move the cursor to the next element\n"
                        "LRemove, remove      remove the element under the cursor\n"
                        "fill N               append N points (1,2), (2,3), ..., N from 0 to 1000\n"
                        "walk                 LFirst, then LNext to the end, ShowP each\n"
                        "demo [X Y]           the demo's run, target (X,Y) from 1 to 7, or drawn\n"
                        "back                 undo the latest command\n"
                        "help                 list the commands\n"
                        "quit                 release everything and end\n"}});
}

// Each bad line is refused with its message and changes nothing: the walk
// and the count that follow show the list as the good lines left it.
TEST(ExplorerTranscript, BadLinesAreRefusedAndChangeNothing)
{
    // The line is a std::string so that it can hold a zero byte; the explicit length 11 keeps what
    // follows that byte. Columns count from 1, so the byte after the eight of "insert 1" is at
    // column 9. The overlong line is 9 + 4088 = 4097 bytes, one past the limit. In the last case a
    // 30-digit number is quoted by its first 24 digits and "...".
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"inser 1 2", "unknown command \"inser\"; did you mean \"insert\"?"},
        {"LINSERT 1 2", "unknown command \"LINSERT\"; did you mean \"LInSert\"?"},
        {"wlak", "unknown command \"wlak\"; did you mean \"walk\"?"},
        {"insert 1", "insert: missing Y; usage: insert X Y"},
        {"insert", "insert: missing X and Y; usage: insert X Y"},
        {"insert 1 2 3", "insert: unexpected argument \"3\"; usage: insert X Y"},
        {"count 5", "count: unexpected argument \"5\"; usage: count"},
        {"fill", "fill: missing N; usage: fill N"},
        {"demo 3", "demo: missing Y; usage: demo [X Y]"},
        {"insert 1 y", "insert: Y \"y\" is not a decimal integer"},
        {"insert 0x10 1", "insert: X \"0x10\" is not a decimal integer"},
        {"insert 1.5 1", "insert: X \"1.5\" is not a decimal integer"},
        {"insert - 1", "insert: X \"-\" is not a decimal integer"},
        {"insert 2147483648 0", "insert: X \"2147483648\" is outside -2147483648 to 2147483647"},
        {"insert 0 -2147483649", "insert: Y \"-2147483649\" is outside -2147483648 to 2147483647"},
        {"insert 99999999999999999999 0",
         "insert: X \"99999999999999999999\" is outside -2147483648 to 2147483647"},
        {"fill 1001", "fill: N \"1001\" is outside 0 to 1000"},
        {"fill -1", "fill: N \"-1\" is outside 0 to 1000"},
        {"demo 0 4", "demo: X \"0\" is outside 1 to 7"},
        {"demo 3 8", "demo: Y \"8\" is outside 1 to 7"},
        {std::string("insert 1\0 2", 11), "control byte 0x00 at column 9"},
        {"count\x07", "control byte 0x07 at column 6"},
        {"walk\rwalk", "control byte 0x0D at column 5"},
        {"\x1b[Acount", "control byte 0x1B at column 1"},
        {"insert 1 " + std::string(4088, '2'), "line is longer than 4096 bytes"},
        {"insert 1 " + std::string(30, '2'),
         "insert: Y \"" + std::string(24, '2') + "...\" is outside -2147483648 to 2147483647"},
    };
    for (const auto& test : cases) {
        // Cut to 40 characters so that a failure in the 4097-byte case does not print the whole
        // line.
        SCOPED_TRACE(test.line.substr(0, 40));
        ExpectTranscripts({{"bad line", "fill 3\nnext\n" + test.line + "\nwalk\ncount\n",
                            "1 (1,2)\n(1,2)\n(2,3)\n(3,4)\n3\n", Refused(3, test.message), 1}});
    }
}

TEST(ExplorerTranscript, TheLongestLineIsAccepted)
{
    // 4096 bytes, and with a CR before the newline as well.
    const std::string line = "insert 1 " + std::string(4086, ' ') + "2";
    // 9 bytes of "insert 1 ", 4086 spaces and the final digit make 4096. The assertion stops the
    // test if an edit to the line moves it off the limit, where it would no longer test the
    // boundary.
    ASSERT_EQ(line.size(), 4096U);
    ExpectTranscripts({{"4096 bytes", line + "\n" + line + "\r\nwalk\n", "(1,2)\n(1,2)\n"}});
}

TEST(ExplorerTranscript, RefusedLinesAreNumberedAndTheRestApplied)
{
    ExpectTranscripts({{"two refusals among good lines",
                        "fill 1\nbakc\n\nnext\nback\nback\nback\ncount\n", "1 (1,2)\n0\n",
                        Refused(2, "unknown command \"bakc\"; did you mean \"back\"?") +
                            Refused(7, "back: nothing to undo"),
                        1}});
}

TEST(ExplorerOptions, UsageErrorsExitTwoAndHelpExitsZero)
{
    const ExplorerRun help = RunExplorer("--help", "");
    // rfind with position 0 matches only at the very start, so this checks how the help begins and
    // leaves the rest of it free to change.
    EXPECT_EQ(
        help.out.rfind(
            AsWritten("usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"),
            0),
        0U);
    EXPECT_NE(help.out.find(AsWritten("  --version        write the version and exit\n")),
              std::string::npos);
    EXPECT_EQ(help.exit_status, 0);

    // A usage error ends the program before any command runs: count would have written 0, but
    // stdout must be empty. Status 2 sets it apart from the 1 that refused lines give.
    const ExplorerRun unknown = RunExplorer("--loud", "count\n");
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err,
              AsWritten("point_list_explorer: unknown option --loud\n"
                        "usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
                        "       point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
                        "       point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
                        "       point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n"));
    EXPECT_EQ(unknown.exit_status, 2);

    // --run takes what follows it as the program's, and no other input (the
    // script given last goes to standard input here).
    for (const auto& [args, why] :
         {std::pair<const char*, const char*>{"--run <", "--run needs a PROGRAM"},
          {"--quiet --run ./app <", "--run takes no FILE, no --replay and no --quiet"},
          {"script --run ./app <", "--run takes no FILE, no --replay and no --quiet"}}) {
        const ExplorerRun refused = RunExplorer(args, "");
        EXPECT_EQ(
            refused.err,
            AsWritten(std::string("point_list_explorer: ") + why + "\n" +
                      "usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
                      "       point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
                      "       point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
                      "       point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n"))
            << args;
        EXPECT_EQ(refused.exit_status, 2) << args;
    }

    // The trailing "<" sends the scratch script to standard input, so no_such_script is the only
    // FILE named. The reason after the last colon is not compared, only that the message begins as
    // it should.
    const ExplorerRun missing = RunExplorer("--quiet no_such_script <", "");
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err.rfind("point_list_explorer: cannot read no_such_script: ", 0), 0U)
        << missing.err;
    EXPECT_EQ(missing.exit_status, 2);
}

TEST(ExplorerOptions, VersionWritesTheProjectsVersionAndExitsZero)
{
    // The version is the project's, given to the test by the same CMake; the
    // script, given as FILE, is not read.
    for (const char* options : {"--version", "--quiet --version"}) {
        SCOPED_TRACE(options);
        const ExplorerRun run = RunExplorer(options, "count\n");
        // POINT_LIST_VERSION must be a string literal, since it is joined to its neighbours at
        // compile time. Had the script been read, count's 0 would follow the version and fail this
        // comparison.
        EXPECT_EQ(run.out, AsWritten("point_list_explorer " POINT_LIST_VERSION "\n"));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(ExplorerOptions, StandardInputServesWhenNoFileIsGiven)
{
    const ExplorerRun run = RunExplorer("--quiet <", "fill 2\ncount\n");
    EXPECT_EQ(run.out, AsWritten("2\n"));
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
