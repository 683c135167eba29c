// Replays traces that are wrong in one way each and compares what the
// explorer says on stderr, and its exit status, with the message expected:
// a file that is not a trace exits 2 having shown nothing, a bad record 1
// after the steps before it.
#include <gtest/gtest.h>

#include <string>

#include "explorer_run.h"
#include "trace_format.h"

namespace {

// Ends in a newline because a line without one counts as cut short. The header case below depends
// on this and drops just that last character.
std::string Header()
{
    // Version 1 is the lowest of the versions 1 to 4 that the explorer reads, and its records need
    // no identities for their references.
    return "{\"format\": \"point_list trace\", \"version\": 1}\n";
}

// The first record of every trace below: a good one.
std::string Init()
{
    return "{\"seq\": 1, \"file\": \"a.c\", \"line\": 3, \"function\": \"main\", "
           "\"call\": \"ListInit\", \"list\": 1, \"after\": {\"count\": 0, "
           "\"cursor\": -1, \"points\": []}}\n";
}

// A record's line of this seq, with these fields after its site.
std::string Record(int seq, const std::string& fields)
{
    // The fields come without a comma before or after them, and the closing brace is added here.
    // No newline is added: the caller appends it, or leaves it out to make a line that is cut
    // short. The lengths of these fixed parts count in the columns that some messages expect.
    return "{\"seq\": " + std::to_string(seq) +
           ", \"file\": \"a.c\", \"line\": 4, \"function\": \"main\", " + fields + "}";
}

// The second record's line.
std::string Second(const std::string& fields)
{
    // Seq 2 is the one that follows Init, so the order of the records is right and the fault is in
    // the fields alone.
    return Record(2, fields);
}

// The state of a list with no elements, the same as the "after" in Init: count 0, the cursor at -1
// before the first element, and no points.
std::string Empty()
{
    return R"({"count": 0, "cursor": -1, "points": []})";
}

// An LCount of list 1 as ListInit left it, its states replaced by these.
std::string Count(const std::string& before, const std::string& after = Empty())
{
    // Result 0 and the empty "after" agree with an empty "before" only. A test that passes another
    // "before" expects the message about that state, not one about the result. Second closes the
    // record's brace, so the text here ends with the state.
    return Second(R"("call": "LCount", "list": 1, "result": 0, "before": )" + before +
                  ", \"after\": " + after);
}

// Repeats a text of any length, such as "[0, 0], ", where the constructor of std::string repeats a
// single character. A count of 0 gives an empty string.
std::string Repeated(size_t count, const std::string& text)
{
    std::string repeated;
    for (size_t i = 0; i < count; i++) {
        repeated += text;
    }
    return repeated;
}

// One wrong trace with what the explorer must say of it. The trace is the whole file, header and
// newlines included, so that a case can leave either of them out.
struct BadTrace {
    const char* name;
    std::string trace;
    std::string message;  // after "point_list_explorer: TRACE: "
    int exit_status;
};

// Runs the explorer once on the trace and compares stdout, stderr and exit status in full, so a
// second message or a stray line of output fails the case.
void ExpectRefused(const BadTrace& bad)
{
    // The cases of a test share this function's lines, so a failure has to name its case to be
    // told apart.
    SCOPED_TRACE(bad.name);
    const ExplorerRun run = RunExplorer("--quiet --replay", bad.trace);
    // This holds for bad records too, although Init is replayed before them: under --quiet a
    // ListInit prints nothing. A trace with a call that prints, such as ShowP, before its bad line
    // would fail here.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, AsWritten("point_list_explorer: " + run.file + ": " + bad.message + "\n"));
    EXPECT_EQ(run.exit_status, bad.exit_status);
}

TEST(ReplayErrors, AFileThatIsNotATraceExitsTwo)
{
    // Built from the constant in trace_format.h, so the message expected follows the header line
    // defined there.
    const std::string not_a_trace =
        std::string("line 1: not a point_list trace: its first line is not ") +
        TRACE_FORMAT_HEADER_LINE;
    // Where a wrong header is followed by Init, that record is good, so the header alone is at
    // fault. The NUL case gives its length, 3, because a string made from a plain literal would
    // end at the NUL: brace, quote, NUL puts it at column 3. The header over 1 MiB is a good one
    // behind 1048576 spaces, so only its length is wrong.
    const BadTrace cases[] = {
        {"empty", "", "line 1: empty, not a point_list trace", 2},
        {"no header", Init(), not_a_trace, 2},
        {"not JSON", "point_list trace\n", not_a_trace, 2},
        {"another format", "{\"format\": \"list trace\", \"version\": 1}\n" + Init(),
         R"(line 1: format "list trace" is not "point_list trace")", 2},
        {"a later version", "{\"format\": \"point_list trace\", \"version\": 5}\n" + Init(),
         "line 1: version 5 of the trace format, but this reads versions 1 to 4", 2},
        {"an earlier version", "{\"format\": \"point_list trace\", \"version\": 0}\n" + Init(),
         "line 1: version 0 of the trace format, but this reads versions 1 to 4", 2},
        {"no version", "{\"format\": \"point_list trace\"}\n" + Init(),
         R"(line 1: the header has no "version")", 2},
        {"a header cut short", Header().substr(0, Header().size() - 1),
         "line 1: cut short: the trace ends inside it, with no newline", 2},
        {"a NUL byte in the header", std::string("{\"\0", 3) + "\n",
         "line 1: a NUL byte at column 3", 2},
        {"a header over 1 MiB", Repeated(size_t{1} << 20, " ") + Header(),
         "line 1: longer than 1 MiB", 2},
    };
    for (const BadTrace& bad : cases) {
        ExpectRefused(bad);
    }
}

TEST(ReplayErrors, ALineThatIsNotARecordExitsOne)
{
    // Columns count from 1. In the first case the quote that opens "a.c" stands where the colon
    // should, at column 19. The record from Count(Empty()) is 201 characters long, so after a
    // space the 7 is at column 203; a change to Record, Count or Empty moves that number.
    const BadTrace cases[] = {
        {"not JSON", Header() + Init() + R"({"seq": 2, "file" "a.c"})" + "\n",
         "line 3: not JSON at column 19: missing a colon after a name of object member", 1},
        {"more after the record", Header() + Init() + Count(Empty()) + " 7\n",
         "line 3: not JSON at column 203: the document root must not be followed by other values",
         1},
        {"an empty line", Header() + Init() + "\n",
         "line 3: an empty line, where a record should be", 1},
        {"an array", Header() + Init() + "[2]\n", "line 3: a record must be a JSON object", 1},
        {"cut short at the end", Header() + Init() + Count(Empty()),
         "line 3: cut short: the trace ends inside it, with no newline", 1},
        {"a NUL byte", Header() + Init() + std::string("{\"se\0", 5) + "\n",
         "line 3: a NUL byte at column 5", 1},
        {"a line over 1 MiB", Header() + Init() + "{" + Repeated(size_t{1} << 20, " ") + "}\n",
         "line 3: longer than 1 MiB", 1},
        {"deep nesting in a field", Header() + Init() + "{\"seq\": " + Repeated(100000, "[") + "\n",
         "line 3: seq must be an integer", 1},
        {"deep nesting for a record", Header() + Init() + Repeated(100000, "[") + "\n",
         "line 3: a record must be a JSON object", 1},
        {"deep nesting in a state",
         Header() + Init() + Count(R"({"count": 1, "cursor": -1, "points": [[[[[[1, 2]]]]]]})") +
             "\n",
         "line 3: before.points[0] must be [x, y] or null", 1},
    };
    // The lines of 100000 brackets are well under 1 MiB, so the length limit does not stop them.
    // Their brackets are never closed, yet the message expected is about the kind of value: the
    // reader has to refuse it without following the nesting down.
    for (const BadTrace& bad : cases) {
        ExpectRefused(bad);
    }
}

TEST(ReplayErrors, ARecordWithoutItsFieldsOrWithOthersExitsOne)
{
    // "Unknown" is said of a name that the format does not have, "unexpected" of one that it has
    // but this call does not take, such as "list" for SetP or the header's "version". Whether
    // "point" belongs to LFirst or LNext depends on the result: with 1 it must be there, with 0 it
    // must not. The first record is written out by hand because Second would add the "function"
    // that it has to lack.
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"a field every record has",
         R"({"seq": 2, "file": "a.c", "line": 4, "call": "SetP", "point": [1, 2]})",
         R"(missing "function")"},
        {"a field of the call",
         Second(R"("call": "LCount", "list": 1, "result": 0, "after": )" + Empty()),
         R"(LCount: missing "before")"},
        {"a field of another call", Second(R"("call": "SetP", "list": 1, "point": [1, 2])"),
         R"(SetP: unexpected field "list")"},
        {"an unknown field", Second(R"("call": "SetP", "point": [1, 2], "colour": "red")"),
         R"(unknown field "colour")"},
        {"a field twice", Second(R"("seq": 2, "call": "SetP", "point": [1, 2])"),
         R"(field "seq" appears twice)"},
        {"an unknown call", Second(R"("call": "LInsert", "list": 1)"), R"(unknown call "LInsert")"},
        {"a delivering LFirst without its point",
         Second(R"("call": "LFirst", "list": 1, "result": 1, "before": )" + Empty() +
                ", \"after\": " + Empty()),
         R"(LFirst: missing "point")"},
        {"an LNext that delivers nothing with a point",
         Second(R"("call": "LNext", "list": 1, "point": [1, 2], "result": 0, "before": )" +
                Empty() + ", \"after\": " + Empty()),
         R"(LNext: unexpected field "point")"},
        {"a header's field", Second(R"("call": "SetP", "point": [1, 2], "version": 1)"),
         R"(SetP: unexpected field "version")"},
    };
    for (const auto& test : cases) {
        ExpectRefused(
            {test.name, Header() + Init() + test.record + "\n", "line 3: " + test.message, 1});
    }
}

TEST(ReplayErrors, AFieldOfTheWrongKindOrOutOfRangeExitsOne)
{
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"seq as a string", R"({"seq": "2"})", "seq must be an integer"},
        {"call as a number", Second(R"("call": 3)"), "call must be a string"},
        {"a point of one coordinate", Second(R"("call": "SetP", "point": [1])"),
         "point must be [x, y] or null"},
        {"a point of three", Second(R"("call": "SetP", "point": [1, 2, 3])"),
         "point must be [x, y] or null"},
        {"a null first", Second(R"("call": "PComp", "first": null)"), "first must be [x, y]"},
        {"a state as an array", Count("[]"), "before must be an object"},
        {"a count as a string", Count(R"({"count": "0"})"), "before.count must be an integer"},
        {"points as an object", Count(R"({"count": 0, "points": {}})"),
         "before.points must be an array of [x, y] or null"},
        {"a point as a number", Count(R"({"count": 1, "cursor": -1, "points": [7]})"),
         "before.points[0] must be [x, y] or null"},
        {"valid as a string", Count(R"({"count": 0, "cursor": -1, "valid": "no"})"),
         "before.valid must be false"},
        {"valid true", Count(R"({"count": 0, "cursor": -1, "valid": true})"),
         "before.valid is true, but only a list that is not valid records it"},
        {"an unknown member of a state", Count(R"({"count": 0, "size": 0})"),
         R"(before: unknown field "size")"},
        {"LRemove's result as an integer",
         Second(R"("call": "LRemove", "list": 1, "result": 0, "before": )" + Empty() +
                ", \"after\": " + Empty()),
         "LRemove: result must be [x, y] or null"},
        {"LCount's result as a point",
         Second(R"("call": "LCount", "list": 1, "result": [0, 0], "before": )" + Empty() +
                ", \"after\": " + Empty()),
         "LCount: result must be an integer"},
        {"line 0", R"({"seq": 2, "file": "a.c", "line": 0})",
         R"(line "0" is outside 1 to 2147483647)"},
        {"a coordinate past 32 bits", Second(R"("call": "SetP", "point": [2147483648, 0])"),
         R"(point: x "2147483648" is outside -2147483648 to 2147483647)"},
        {"a coordinate with a fraction", Second(R"("call": "SetP", "point": [0, 1.5])"),
         R"(point: y "1.5" is not a decimal integer)"},
        {"seq with an exponent", R"({"seq": 2e0})", R"(seq "2e0" is not a decimal integer)"},
        {"a NUL in a string", R"({"seq": 2, "file": "a\u0000.c"})", "file holds a NUL character"},
        // A surrogate alone would decode to bytes that are not UTF-8.
        {"a lone high surrogate", R"({"seq": 2, "file": "a\ud800.c"})",
         "not JSON at column 22: the surrogate pair in string is invalid"},
        {"a lone low surrogate", R"({"seq": 2, "file": "a\udc00.c"})",
         "not JSON at column 22: the surrogate pair in string is invalid"},
        {"a lone low surrogate after a pair", R"({"seq": 2, "file": "\ud83d\ude00\udc00"})",
         "not JSON at column 33: the surrogate pair in string is invalid"},
        {"a lone low surrogate in a name", R"({"seq": 2, "\uDC00": 1})",
         "not JSON at column 13: the surrogate pair in string is invalid"},
        {"LFirst's result 2",
         Second(R"("call": "LFirst", "list": 1, "result": 2, "before": )" + Empty() +
                ", \"after\": " + Empty()),
         "LFirst: result 2 is neither 0 nor 1"},
        {"PComp's result 3",
         Second(R"("call": "PComp", "first": [1, 2], "second": [1, 2], "result": 3)"),
         "PComp: result 3 is none of -1, 0, 1 and 2"},
    };
    // The texts expected after "not JSON at column" name positions in the record alone, so the
    // lines before it do not count in them.
    for (const auto& test : cases) {
        ExpectRefused(
            {test.name, Header() + Init() + test.record + "\n", "line 3: " + test.message, 1});
    }
}

TEST(ReplayErrors, AStateThatContradictsItselfExitsOne)
{
    // A state has either its points, with a count from 0 to 100 and a cursor from -1 to count - 1,
    // or "valid": false, with a count or cursor outside those ranges. Count 1 therefore allows
    // cursor -1 and 0, and cursor 1 is refused. Count 101 with no points must be reported for its
    // range, not for the number of its points. The last case has 100 points and one more, 101 in
    // all.
    const struct {
        const char* name;
        std::string state;
        std::string message;
    } cases[] = {
        {"fewer points than its count", R"({"count": 2, "cursor": -1, "points": [[1, 2]]})",
         "before: 1 point for count 2"},
        {"a cursor past the last", R"({"count": 1, "cursor": 1, "points": [[1, 2]]})",
         "before: count 1 and cursor 1 are out of range, yet it is not recorded as not valid"},
        {"a count over 100 with points", R"({"count": 101, "cursor": -1, "points": []})",
         "before: count 101 and cursor -1 are out of range, yet it is not recorded as not valid"},
        {"not valid, yet in range", R"({"count": 0, "cursor": -1, "valid": false})",
         "before: recorded as not valid, yet its count 0 and cursor -1 are in range"},
        {"points and valid both", R"({"count": 0, "cursor": -1, "points": [], "valid": false})",
         R"(before: has both "points" and "valid")"},
        {"neither points nor valid", R"({"count": 0, "cursor": -1})",
         R"(before: missing "points")"},
        {"no cursor", R"({"count": 0, "points": []})", R"(before: missing "cursor")"},
        {"more than 100 points",
         R"({"count": 100, "cursor": -1, "points": [)" + Repeated(100, "[0, 0], ") + "[0, 0]]}",
         "before: more than 100 points"},
    };
    for (const auto& test : cases) {
        // Only "before" is replaced and "after" stays the empty list, so the messages all begin
        // with "before".
        ExpectRefused({test.name, Header() + Init() + Count(test.state) + "\n",
                       "line 3: " + test.message, 1});
    }
}

// The records below are well formed, but no call of the library gives them.
TEST(ReplayErrors, ARecordThatTheLibraryContradictsExitsOne)
{
    // A list of the one point (1,2) with its cursor before the first element. It differs from the
    // empty list that Init left, but that is no error in itself: a list changed between two calls
    // gets a note, and a record is refused when its own fields disagree.
    const std::string one = R"({"count": 1, "cursor": -1, "points": [[1, 2]]})";
    // The same list with the cursor on its element, as LFirst or LNext leaves it when called on
    // the list above. An LNext that starts from cursor -1 and records -1 again is therefore
    // refused, as is an LRemove from cursor 0 that returns null instead of (1,2).
    const std::string on_one = R"({"count": 1, "cursor": 0, "points": [[1, 2]]})";
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"LCount's result",
         Second(R"("call": "LCount", "list": 1, "result": 5, "before": )" + Empty() +
                ", \"after\": " + Empty()),
         "LCount: result does not follow from before"},
        {"LNext's after",
         Second(R"("call": "LNext", "list": 1, "point": [1, 2], "result": 1, "before": )" + one +
                ", \"after\": " + one),
         "LNext: after does not follow from before"},
        {"LFirst's point",
         Second(R"("call": "LFirst", "list": 1, "point": [2, 1], "result": 1, "before": )" + one +
                ", \"after\": " + on_one),
         "LFirst: point does not follow from before"},
        {"LRemove's result",
         Second(R"("call": "LRemove", "list": 1, "result": null, "before": )" + on_one +
                ", \"after\": " + Empty()),
         "LRemove: result does not follow from before"},
        {"LInSert's after",
         Second(R"("call": "LInSert", "list": 1, "point": [3, 3], "before": )" + Empty() +
                ", \"after\": " + one),
         "LInSert: after does not follow from before"},
        {"PComp's result",
         Second(R"("call": "PComp", "first": [1, 2], "second": [1, 3], "result": 2)"),
         "PComp: result does not follow from first and second"},
        {"ListInit's after", Second(R"("call": "ListInit", "list": 1, "after": )" + one),
         "ListInit: after is not the empty list that ListInit leaves"},
    };
    for (const auto& test : cases) {
        ExpectRefused(
            {test.name, Header() + Init() + test.record + "\n", "line 3: " + test.message, 1});
    }
}

TEST(ReplayErrors, RecordsOutOfOrderExitOne)
{
    // SetP takes no list, so in the cases that use it nothing but the seq can be out of order.
    const std::string kSetP = R"("call": "SetP", "point": [1, 2])";
    // Starts from the header alone, without Init, because the loop writes the record of seq 1
    // itself.
    std::string many_lists = Header();
    for (int list = 1; list <= 1001; list++) {
        // The same number serves as seq and as list, which keeps both in order and leaves the
        // limit as the only rule broken.
        const std::string number = std::to_string(list);
        many_lists += "{\"seq\": " + number;
        many_lists += R"(, "file": "a.c", "line": 3, "function": "main", "call": "ListInit", )";
        many_lists += "\"list\": " + number + ", \"after\": " + Empty() + "}\n";
    }
    const BadTrace cases[] = {
        {"a seq skipped", Header() + Init() + Record(3, kSetP) + "\n",
         "line 3: seq 3 where 2 comes next", 1},
        {"the first seq 2", Header() + Record(2, kSetP) + "\n", "line 2: seq 2 where 1 comes next",
         1},
        {"a list numbered out of order",
         Header() + Init() + Second(R"("call": "ListInit", "list": 3, "after": )" + Empty()) + "\n",
         "line 3: list 3 is used before list 2, but lists are numbered in the order of their first "
         "use",
         1},
        {"more lists than a replay follows", many_lists,
         "line 1002: list 1001: a replay follows at most 1000 lists", 1},
    };
    for (const BadTrace& bad : cases) {
        ExpectRefused(bad);
    }
}

// a.c is nowhere to be found: the first step says once how to show its lines.
TEST(ReplayErrors, TheStepsBeforeABadRecordAreShown)
{
    // Run without --quiet, so that the step of the good record is printed before the third line is
    // refused.
    const ExplorerRun run = RunExplorer("--replay", Header() + Init() + "[2]\n");
    // Searching backwards from position 0 can match at the very start only, so this checks how the
    // output begins. What the step prints after its call is left open.
    EXPECT_EQ(run.out.rfind(AsWritten("step 1: a.c:3, in main\n"
                                      "    (a.c is neither beside the trace nor in the working "
                                      "folder: replay from\n"
                                      "    the folder the program was traced in, or put the file "
                                      "beside the trace, to\n"
                                      "    see the line of each call)\n"
                                      "  ListInit(&list)\n"),
                            0),
              0U)
        << run.out;
    EXPECT_EQ(run.err, AsWritten("point_list_explorer: " + run.file +
                                 ": line 3: a record must be a JSON object\n"));
    // 1 and not 2: the header was read, and a step was shown.
    EXPECT_EQ(run.exit_status, 1);
}

// With stdout and stderr in one file, as "2>&1" sends them, the steps come
// first, and what is wrong after them, as on a terminal.
TEST(ReplayErrors, InOneFileTheStepsComeBeforeTheMessage)
{
    // ShowP is used because it prints its point under --quiet as well, so that both runs have
    // output whose place can be compared with the message's.
    const std::string steps_trace =
        Header() + Init() + Second(R"("call": "ShowP", "point": [1, 2])") + "\n";
    const struct {
        const char* options;
        std::string steps_begin;
    } runs[] = {
        {"--replay", "step 1: a.c:3, in main\n"},
        {"--quiet --replay", "(1,2)\n"},
    };
    for (const auto& test : runs) {
        SCOPED_TRACE(test.options);
        // The good trace alone gives the output that must come first in the second run, so the
        // full text of the steps need not be written here.
        const std::string steps = RunExplorer(test.options, steps_trace).out;
        // Makes sure that there is output to compare: with empty steps, the check of the order
        // below would hold without showing anything.
        EXPECT_EQ(steps.rfind(AsWritten(test.steps_begin), 0), 0U) << steps;
        const ExplorerRun run = RunExplorerToOneFile(test.options, steps_trace + "[2]\n");
        EXPECT_EQ(run.out, steps + AsWritten("point_list_explorer: " + run.file +
                                             ": line 4: a record must be a JSON object\n"));
        EXPECT_EQ(run.exit_status, 1);
    }
}

TEST(ReplayErrors, ALineOfExactly1MiBIsAccepted)
{
    // A good record, so that once it is padded its length is the only thing that could have it
    // refused.
    std::string record = Count(Empty());
    // The spaces go in right after the opening brace, where JSON allows them: 1048576 - 201 =
    // 1048375 of them. The newline added below does not count towards the limit. One byte more
    // would be "longer than 1 MiB".
    record.insert(1, (size_t{1} << 20) - record.size(), ' ');
    ASSERT_EQ(record.size(), size_t{1} << 20);
    const ExplorerRun run = RunExplorer("--quiet --replay", Header() + Init() + record + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

// A file that is not there, and a folder, which some systems open and then
// fail to read, and others refuse to open.
TEST(ReplayErrors, ATraceThatCannotBeReadExitsTwo)
{
    // The reason expected is the system's own text for the error. For the folder it must be the
    // same whether opening it or reading from it fails.
    const struct {
        std::string name;
        const char* why;
    } cases[] = {
        {"no_such.trace", "No such file or directory"},
        {".", "Is a directory"},
    };
    for (const auto& test : cases) {
        // The options end in a shell redirection, so the trace file that RunExplorer puts after
        // them becomes standard input, and test.name stays the argument of --replay.
        const ExplorerRun run = RunExplorer("--replay " + test.name + " <", "");
        EXPECT_EQ(run.out, "");
        // The message names the file as it was given and has no line number, since no line was
        // read.
        EXPECT_EQ(run.err, AsWritten("point_list_explorer: cannot read " + test.name + ": " +
                                     test.why + "\n"));
        EXPECT_EQ(run.exit_status, 2);
    }
}

}  // namespace
