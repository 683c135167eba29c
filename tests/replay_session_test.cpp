// The terminal's replay waiting between steps, in-process: the replies come
// from a file, as a terminal would give them, and what the replay shows is
// caught. Going back, or to a step number, shows a step read before exactly
// as it was first shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "output_writer.h"
#include "point_list.h"
#include "replay_session.h"
#include "terminal_port.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A transcript's text as the replay shows it here: on Windows, where the
// output is a file, the library's full-list line stays in code page 949.
std::string AsShown(std::string transcript)
{
#ifdef _WIN32
    // 저장 공간 초과, in UTF-8 and in code page 949.
    const std::string utf8 =
        "\xEC\xA0\x80\xEC\x9E\xA5 \xEA\xB3\xB5\xEA\xB0\x84 \xEC\xB4\x88\xEA\xB3\xBC";
    const std::string cp949 = "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA";
    for (size_t pos = transcript.find(utf8); pos != std::string::npos;
         pos = transcript.find(utf8)) {
        transcript.replace(pos, utf8.size(), cp949);
    }
#endif
    return transcript;
}

// A file of the running test's own, as ctest runs tests side by side.
std::string ScratchName(const char* what)
{
    return std::string("replay_session_") +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "." + what;
}

// What the replay of the trace shows, waiting between steps for the replies
// (or, with replies null, piped), through the output the program shows its
// steps through; its exit status, and what it says on stderr.
struct Replayed {
    std::string shown;
    int status;
    std::string errors;
};

// A program the explorer ran: the file of what it wrote to standard
// output, and how it ended; null: none.
struct Ran {
    const char* output = nullptr;
    ProgramEnd end;
};

Replayed Replay(const std::string& trace, const char* replies, const Ran* ran = nullptr)
{
    const std::string keys_path = ScratchName("keys");
    std::ofstream(keys_path, std::ios::binary) << (replies != nullptr ? replies : "");
    FILE* const keys_file = std::fopen(keys_path.c_str(), "rb");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    TerminalPort port;
    OpenTerminalPort(&port, true);
    OutputWriter output;
    OpenOutputWriter(&output, RealOutput(port), true);
    LineReader keys{keys_file, output.stream, false};
    ReplayOptions options;
    options.trace = trace.c_str();
    options.keys = replies != nullptr ? &keys : nullptr;
    options.output = &output;
    options.port = PortOf(&port);
    if (ran != nullptr) {
        options.program_output = ran->output;
        options.program_end = ran->end;
    }
    const int status = RunReplay(options);
    CloseOutputWriter(&output);
    CloseTerminalPort(&port);
    const std::string errors = testing::internal::GetCapturedStderr();
    std::string shown = testing::internal::GetCapturedStdout();
    std::fclose(keys_file);
    std::remove(keys_path.c_str());
    return {shown, status, errors};
}

// What the replay of a whole trace shows.
std::string Shown(const std::string& trace, const char* replies, const Ran* ran = nullptr)
{
    const Replayed replayed = Replay(trace, replies, ran);
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.errors, "");
    return replayed.shown;
}

// A transcript's steps: each ends in the blank line after it.
std::vector<std::string> Steps(const std::string& transcript)
{
    std::vector<std::string> steps;
    for (size_t start = 0; start < transcript.size();) {
        const size_t end = transcript.find("\n\n", start);
        const size_t next = end == std::string::npos ? transcript.size() : end + 2;
        steps.push_back(transcript.substr(start, next - start));
        start = next;
    }
    return steps;
}

// The steps numbered, in the order given.
std::vector<std::string> InOrder(const std::vector<std::string>& steps,
                                 std::initializer_list<size_t> numbers)
{
    std::vector<std::string> shown;
    std::transform(numbers.begin(), numbers.end(), std::back_inserter(shown),
                   [&](size_t number) { return steps.at(number - 1); });
    return shown;
}

// The transcript's steps against those expected, naming the first that
// differs rather than the whole of two long transcripts.
void ExpectSteps(const std::string& transcript, const std::vector<std::string>& expected)
{
    const std::vector<std::string> shown = Steps(transcript);
    const auto differ = std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
    if (differ.first != shown.end() && differ.second != expected.end()) {
        EXPECT_EQ(*differ.first, *differ.second)
            << "step " << differ.first - shown.begin() + 1 << " of the transcript";
    }
    EXPECT_EQ(shown.size(), expected.size());
}

std::string Repeated(size_t count, const std::string& text)
{
    std::string repeated;
    for (size_t i = 0; i < count; i++) {
        repeated += text;
    }
    return repeated;
}

// Steps 6 and 7 carry notes: a point the list refers to changed, and then
// the list itself, without the library. Shown again, after b and a step
// number, and on to the end after q, they carry them still.
TEST(ReplayWaitingBetweenSteps, AStepShownAgainKeepsItsNotesOfChangesBetweenCalls)
{
    const std::string fixture = std::string(REPLAY_FIXTURES) + "/changed_between_calls";
    const std::vector<std::string> steps = Steps(ReadFile(fixture + ".steps"));
    ASSERT_EQ(steps.size(), 7U);
    ExpectSteps(Shown(fixture + ".trace", nullptr), steps);
    const std::string replies = Repeated(6, "\n") + "b\n3\nq\n";
    ExpectSteps(Shown(fixture + ".trace", replies.c_str()),
                InOrder(steps, {1, 2, 3, 4, 5, 6, 7, 6, 3, 4, 5, 6, 7}));
}

// The notes that the steps before a record leave for its step (the list
// not set up, points that cannot be read, a walk that ended), the names its
// call gave, what the library wrote under its header and the cut record's
// step: shown again by step numbers, each as it was first shown.
TEST(ReplayWaitingBetweenSteps, AStepShownAgainKeepsWhatTheStepsBeforeItLeft)
{
    const struct {
        const char* name;
        size_t steps;
        std::string replies;
        std::initializer_list<size_t> shown_again;
    } cases[] = {
        {"before_init", 9, "3\n8\n2\n7\n5\nq\n", {3, 8, 2, 7, 5, 6, 7, 8, 9}},
        {"hand_raised", 17, Repeated(16, "\n") + "14\n7\n8\n17\n", {14, 7, 8, 17}},
        {"move_between", 14, "12\n9\n2\n", {12, 9, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"endless_walk", 7, Repeated(6, "\n") + "5\n7\nb\n", {5, 7, 6, 7}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string fixture = std::string(REPLAY_FIXTURES) + "/" + test.name;
        const std::vector<std::string> steps = Steps(AsShown(ReadFile(fixture + ".steps")));
        ASSERT_EQ(steps.size(), test.steps);
        ExpectSteps(Shown(fixture + ".trace", nullptr), steps);
        // Enter first shows every step in order; a step number first, the
        // first step and then those asked for.
        std::vector<std::string> expected =
            test.replies.front() == '\n' ? steps : InOrder(steps, {1});
        const std::vector<std::string> again = InOrder(steps, test.shown_again);
        expected.insert(expected.end(), again.begin(), again.end());
        ExpectSteps(Shown(fixture + ".trace", test.replies.c_str()), expected);
    }
}

// A bad record on line 7 stops the replay after step 5; the steps before it
// can still be gone back over, and Enter then ends the replay, with the exit
// status of a bad record.
TEST(ReplayWaitingBetweenSteps, AfterABadRecordTheStepsBeforeItCanStillBeShown)
{
    const std::string fixture = std::string(REPLAY_FIXTURES) + "/hand_raised";
    const std::vector<std::string> steps = Steps(ReadFile(fixture + ".steps"));
    const std::string trace_bytes = ReadFile(fixture + ".trace");
    size_t end = 0;
    for (int line = 0; line < 6; line++) {
        end = trace_bytes.find('\n', end) + 1;
    }
    // Beside the source it names, as the fixture is, and written after it,
    // as a trace is made after its program.
    std::ofstream("hand_raised.c", std::ios::binary) << ReadFile(fixture + ".c");
    const std::string trace = ScratchName("trace");
    std::ofstream(trace, std::ios::binary) << trace_bytes.substr(0, end) + "[7]\n";
    const std::string message =
        "point_list_explorer: " + trace + ": line 7: a record must be a JSON object\n";
    for (const char* after_it : {"\n", "q\n", ""}) {
        SCOPED_TRACE(std::string("ended by ") +
                     (*after_it == '\0' ? "the end of input" : after_it));
        const std::string replies = Repeated(5, "\n") + "b\n2\n9\n0\n" + after_it + "1\n";
        const Replayed replayed = Replay(trace, replies.c_str());
        // Step 9 lies past the bad record and 0 is no step; what is said of
        // them runs into the step after it, 1, shown when nothing ended the
        // replay before it.
        std::vector<std::string> expected = InOrder(steps, {1, 2, 3, 4, 5, 4, 2});
        expected.push_back("(the replay stopped after step 5)\n"
                           "(b, a step number from 1, Enter or q)\n" +
                           std::string(*after_it == '\0' ? steps[0] : ""));
        ExpectSteps(replayed.shown, expected);
        EXPECT_EQ(replayed.errors, message);
        EXPECT_EQ(replayed.status, 1);
    }
    std::remove(trace.c_str());
    std::remove("hand_raised.c");
}

// "{"count": 2, "cursor": -1, "points": [[0, 0], [1, -1]]}": the first
// count points (i, -i).
std::string State(int count, int cursor)
{
    std::string state = "{\"count\": " + std::to_string(count) +
                        ", \"cursor\": " + std::to_string(cursor) + ", \"points\": [";
    for (int i = 0; i < count; i++) {
        state += (i > 0 ? ", [" : "[") + std::to_string(i) + ", " + std::to_string(-i) + "]";
    }
    return state + "]}";
}

std::string Record(int seq, int line, const std::string& fields)
{
    return "{\"seq\": " + std::to_string(seq) +
           ", \"file\": \"long.c\", \"line\": " + std::to_string(line) +
           ", \"function\": \"main\", " + fields + "}\n";
}

// One list filled to 100 points, then walked: 106 records, in more than two
// of the replay's 64 KiB read pieces.
std::string LongTrace()
{
    std::string trace = "{\"format\": \"point_list trace\", \"version\": 1}\n";
    trace += Record(1, 3, "\"call\": \"ListInit\", \"list\": 1, \"after\": " + State(0, -1));
    for (int i = 0; i < LIST_CAPACITY; i++) {
        const std::string point = "[" + std::to_string(i) + ", " + std::to_string(-i) + "]";
        trace += Record(i + 2, 4,
                        "\"call\": \"LInSert\", \"list\": 1, \"point\": " + point +
                            ", \"before\": " + State(i, -1) + ", \"after\": " + State(i + 1, -1));
    }
    for (int cursor = 0; cursor < 5; cursor++) {
        const std::string point =
            "[" + std::to_string(cursor) + ", " + std::to_string(-cursor) + "]";
        trace += Record(LIST_CAPACITY + 2 + cursor, cursor == 0 ? 5 : 6,
                        std::string("\"call\": ") + (cursor == 0 ? "\"LFirst\"" : "\"LNext\"") +
                            ", \"list\": 1, \"point\": " + point +
                            ", \"result\": 1, \"before\": " + State(LIST_CAPACITY, cursor - 1) +
                            ", \"after\": " + State(LIST_CAPACITY, cursor));
    }
    return trace;
}

// Steps read from the third piece, the second and the first, by b and by
// step numbers back and forth, each read again from where its record lies.
TEST(ReplayWaitingBetweenSteps, GoingBackInATraceOfManyReadPiecesShowsTheStepsReadBefore)
{
    const std::string trace = ScratchName("trace");
    const std::string bytes = LongTrace();
    ASSERT_GT(bytes.size(), size_t{2} * 64 * 1024);
    std::ofstream(trace, std::ios::binary) << bytes;
    const std::vector<std::string> steps = Steps(Shown(trace, nullptr));
    ASSERT_EQ(steps.size(), 106U);
    EXPECT_EQ(steps[100].substr(0, steps[100].find('\n')), "step 101: long.c:4, in main");
    const std::string replies = Repeated(105, "\n") + "b\n101\n2\n105\nq\n";
    std::vector<std::string> expected = steps;
    const std::vector<std::string> again = InOrder(steps, {105, 101, 2, 105, 106});
    expected.insert(expected.end(), again.begin(), again.end());
    ExpectSteps(Shown(trace, replies.c_str()), expected);
    std::remove(trace.c_str());
}

// A program the explorer ran, whose trace says where its standard output
// stood as each call returned: what the program wrote itself comes before
// the step that followed it, what ShowP wrote in ShowP's step alone, and
// the rest, a line it did not end, before the last step, which says how it
// ended. Shown again, each step comes after what came before it.
TEST(ReplayOfARun, TheProgramsOwnOutputComesBeforeTheStepThatFollowedIt)
{
    const std::string trace = ScratchName("trace");
    const std::string output = ScratchName("stdout");
    const std::string site = R"(, "file": "run.c", "line": 3, "function": "main", )";
    // In the working folder, as a program's source is, and written before
    // its trace, as a program is built before it runs: a source written after
    // the trace would be said to be.
    std::ofstream("run.c", std::ios::binary)
        << "int main(void)\n{\n    ShowP(&p); SetP(&p, 3, 4);\n";
    std::ofstream(trace, std::ios::binary)
        << "{\"format\": \"point_list trace\", \"version\": 4}\n"
        << "{\"seq\": 1" << site
        << R"("call": "ShowP", "args": ["&p"], "point": [1, 2], "point_ref": 1, "stdout": 12})"
        << "\n{\"seq\": 2" << site
        << R"("call": "SetP", "args": ["&p", "3", "4"], "point": [3, 4], "point_ref": 1, )"
        << R"("stdout": 20})"
        << "\n{\"seq\": 3, \"end\": \"exit\"}\n";
    std::ofstream(output, std::ios::binary) << "hello\n(1,2)\nbetween\nbye";
    const Ran ran{output.c_str(), {true, false, 3, ""}};
    const std::string line = "    ShowP(&p); SetP(&p, 3, 4);\n";
    const std::vector<std::string> blocks = {
        "hello\n\n",
        "step 1: run.c:3, in main\n" + line +
            "(1,2)\n  ShowP(&p)\np (1,2)\nShowP wrote the point line (1,2).\n\n",
        "between\n\n",
        "step 2: run.c:3, in main\n" + line +
            "  SetP(&p, 3, 4)\np (3,4)\nSetP stored 3 in x and 4 in y of the point.\n\n",
        "bye\n\n",
        "step 3\nthe program ended with exit status 3\n\n",
    };
    ExpectSteps(Shown(trace, nullptr, &ran), blocks);
    ExpectSteps(Shown(trace, "\n\nb\n1\n3\n", &ran),
                InOrder(blocks, {1, 2, 3, 4, 5, 6, 3, 4, 1, 2, 5, 6}));
    std::remove(trace.c_str());
    std::remove(output.c_str());
    std::remove("run.c");
}

// A run whose trace was cut at its limit, which leaves no end record: the
// program went on untraced, so its last step says how it ended without
// naming the last traced call as the one it ended after.
TEST(ReplayOfARun, AnEndAfterTheTraceWasCutSaysTheProgramWentOnUntraced)
{
    const std::string trace = ScratchName("trace");
    const std::string output = ScratchName("stdout");
    std::ofstream(output, std::ios::binary) << "";
    const struct {
        const char* name = nullptr;
        ProgramEnd end;
        const char* sentence = nullptr;
    } ends[] = {
        {"an exit",
         {true, false, 0, ""},
         "the program went on past the trace's limit, untraced, and ended with exit\n"
         "status 0"},
        {"Ctrl-C",
         {true, true, 2, "SIGINT"},
         "the program went on past the trace's limit, untraced, and was then killed by\n"
         "SIGINT (an interrupt, as Ctrl-C sends it)"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        const std::string traced =
            std::string("{\"format\": \"point_list trace\", \"version\": 4}\n") +
            R"({"seq": 1, "file": "cut_run.c", "line": 3, "function": "main", "call": "SetP", )" +
            R"("args": ["&p", "1", "2"], "point": [1, 2], "point_ref": 1, "stdout": 0})" + "\n";
        std::ofstream(trace, std::ios::binary)
            << traced << R"({"seq": 2, "cut": {"calls": 1, "bytes": )" << traced.size() << "}}\n";
        const Ran ran{output.c_str(), end.end};
        const std::string shown = Shown(trace, nullptr, &ran);
        EXPECT_NE(shown.find(std::string("step 3\n") + end.sentence + "\n"), std::string::npos)
            << shown;
    }
    std::remove(trace.c_str());
    std::remove(output.c_str());
}

// Two files, each of a SetP, both written a minute after the trace, and
// then the trace written after them: the first step of a file written after
// the trace says so, once in the replay.
TEST(ReplaySources, ASourceWrittenAfterTheTraceIsSaidOnce)
{
    namespace fs = std::filesystem;
    const std::string trace = ScratchName("trace");
    const std::string setp = R"("function": "main", "call": "SetP", "point": [1, 2]})";
    std::ofstream(trace, std::ios::binary)
        << "{\"format\": \"point_list trace\", \"version\": 1}\n"
        << R"({"seq": 1, "file": "newer_a.c", "line": 1, )" << setp << "\n"
        << R"({"seq": 2, "file": "newer_b.c", "line": 1, )" << setp << "\n";
    for (const char* source : {"newer_a.c", "newer_b.c"}) {
        std::ofstream(source, std::ios::binary) << "SetP(&p, 1, 2);\n";
        fs::last_write_time(source, fs::last_write_time(trace) + std::chrono::minutes(1));
    }
    const std::string first =
        "step 1: newer_a.c:1, in main\n"
        "    SetP(&p, 1, 2);\n"
        "    (newer_a.c was changed after the trace was made: its lines may not be\n"
        "    those that the program ran)\n";
    const std::string second = "step 2: newer_b.c:1, in main\n"
                               "    SetP(&p, 1, 2);\n"
                               "  SetP(point, 1, 2)\n";
    const std::string newer = Shown(trace, nullptr);
    EXPECT_EQ(newer.substr(0, first.size()), first);
    EXPECT_NE(newer.find(second), std::string::npos) << newer;
    std::ofstream(trace, std::ios::binary | std::ios::app) << "";
    fs::last_write_time(trace, fs::last_write_time("newer_b.c") + std::chrono::minutes(1));
    EXPECT_EQ(Shown(trace, nullptr).find("changed after the trace"), std::string::npos);
    std::remove("newer_a.c");
    std::remove("newer_b.c");
    std::remove(trace.c_str());
}

}  // namespace
