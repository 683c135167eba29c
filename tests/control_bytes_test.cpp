// Texts from a trace, a source file and a command line reach the terminal
// with their controls shown as escapes, in every message, on stdout and
// stderr alike: no byte below 0x20 but the newline, no DEL and no C1
// control in UTF-8 (C2 80 to C2 9F), so that a trace cannot set the
// terminal's title or colours, or clear it.
#include "control_bytes_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "explorer_run.h"

namespace {

// ESC ] 0 ; t BEL (a terminal's title), CSI 2 J in UTF-8 (clears it), DEL
// and a newline, as JSON writes them, and as the explorer shows them; and a
// line of source with the same and a CR, and as shown.
constexpr const char* kControls = R"(\u001B]0;t\u0007\u009B2J\u007F\u000A)";
constexpr const char* kShown = R"(\x1B]0;t\x07\u009B2J\x7F\x0A)";
constexpr const char* kSourceLine = "\tListInit(&l);\x1B]0;t\x07\xC2\x9B[2J\x7F\r//\n";
constexpr const char* kSourceShown = R"(ListInit(&l);\x1B]0;t\x07\u009B[2J\x7F\x0D//)";

std::string Header()
{
    return "{\"format\": \"point_list trace\", \"version\": 2}\n";
}

std::string Empty()
{
    return R"({"count": 0, "cursor": -1, "points": []})";
}

// A ListInit record of seq 1 made in file at line, its function, its
// argument's text and any other field as given.
std::string Init(const std::string& file, int line, const std::string& function,
                 const std::string& arg, const std::string& more = "")
{
    return "{\"seq\": 1, \"file\": \"" + file + "\", \"line\": " + std::to_string(line) +
           ", \"function\": \"" + function + R"(", "call": "ListInit", "args": [")" + arg +
           R"("], "list": 1, "after": )" + Empty() + more + "}\n";
}

// A good first record, then line 3.
std::string ThenBad(const std::string& record)
{
    return Header() + Init("a.c", 1, "main", "&list") + record + "\n";
}

struct ControlCase {
    const char* name;
    std::string options;  // the explorer's, before the file it is given
    std::string input;    // the trace, or the commands
    std::string english;  // what it must write, among the rest
    std::string korean;
};

// Each text field of a trace, the line of source its record names (in the
// file source, which holds controls on its first line), the names that
// the replay's messages quote, and words of a command line.
std::vector<ControlCase> Cases(const std::string& source)
{
    const std::string shown = kShown;
    const std::string site = source + ":1, ";
    const std::string list_and_lines =
        "*(&l" + shown + ")\n    " + kSourceShown + "\n  ListInit(&l" + shown + ")\n";
    const std::string unknown_call =
        R"({"seq": 2, "file": "a.c", "line": 2, "function": "main", "call": "L)" +
        std::string(kControls) + R"(", "list": 1})";
    std::vector<ControlCase> cases = {
        {"a file, a function and an argument, and the line of source", "--replay",
         Header() + Init(source, 1, std::string("m") + kControls, std::string("&l") + kControls),
         "step 1: " + site + "in m" + shown + ", on " + list_and_lines,
         "1단계: " + site + "m" + shown + " 함수, 목록 " + list_and_lines},
        {"a file not found, which the hint names", "--replay",
         Header() + Init(std::string("d") + kControls + ".c", 2, "main", "&list"),
         "step 1: d" + shown + ".c:2, in main, on list\n    (d" + shown +
             ".c is neither beside the trace nor in the\n",
         "1단계: d" + shown + ".c:2, main 함수, 목록 list\n    (d" + shown +
             ".c가 트레이스 옆에도 작업 폴더에도 없습니다."},
        {"a text that is not UTF-8, its C1 control a byte", "--replay",
         Header() + Init("a.c", 3, "f\x9B[2J", "&list"), "step 1: a.c:3, in f\\x9B[2J, on list\n",
         "1단계: a.c:3, f\\x9B[2J 함수, 목록 list\n"},
        // ED B0 80, which a lone low surrogate would decode to, written as
        // bytes, as a source in another encoding may hold them
        {"a file named by bytes that are not UTF-8", "--replay",
         Header() + Init("\xED\xB0\x80.c", 4, "main", "&list"),
         "step 1: \xED\xB0\\x80.c:4, in main", "1단계: \xED\xB0\\x80.c:4, main 함수"},
        {"an unknown call", "--quiet --replay", ThenBad(unknown_call),
         "line 3: unknown call \"L" + shown + "\"\n",
         "3번째 줄: 알 수 없는 호출 \"L" + shown + "\"\n"},
        {"an unknown field", "--quiet --replay",
         Header() + Init("a.c", 1, "main", "&list", std::string(", \"") + kControls + "\": 1"),
         "line 2: unknown field \"" + shown + "\"\n",
         "2번째 줄: 알 수 없는 필드 \"" + shown + "\"\n"},
        {"an unknown field of a state", "--quiet --replay",
         Header() + Init("a.c", 1, "main", "&list",
                         std::string(", \"before\": {\"") + kControls + "\": 0}"),
         "line 2: before: unknown field \"" + shown + "\"\n",
         "2번째 줄: before: 알 수 없는 필드 \"" + shown + "\"\n"},
        {"the header's format", "--quiet --replay",
         std::string("{\"format\": \"") + kControls + "\", \"version\": 2}\n",
         "line 1: format \"" + shown + "\" is not \"point_list trace\"\n",
         "1번째 줄: 형식 \"" + shown + "\"는 \"point_list trace\"가 아닙니다\n"},
        {"an unknown command", "--quiet", "l\xC2\x9B[2J\n",
         "line 1: unknown command \"l\\u009B[2J\"; did you mean",
         "1번째 줄: 알 수 없는 명령 \"l\\u009B[2J\"입니다."},
    };
#ifndef _WIN32
    // Through the shell that runs the explorer, which takes the bytes as
    // they are in quotes.
    cases.push_back(
        {"a trace that cannot be read", "--replay 'no\x1B[2J\xC2\x9B.trace' <", "",
         "cannot read no\\x1B[2J\\u009B.trace: ", "no\\x1B[2J\\u009B.trace를 읽을 수 없습니다: "});
    cases.push_back({"an unknown option", "'--\x1B[2J' <", "", "unknown option --\\x1B[2J\n",
                     "알 수 없는 옵션 --\\x1B[2J\n"});
#endif
    return cases;
}

// Where in the bytes a terminal finds a control, or "" when it finds none.
// On Windows, text-mode streams end their lines in CR LF.
std::string FirstControl(const std::string& bytes)
{
    for (size_t at = 0; at < bytes.size(); at++) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const auto next = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
#ifdef _WIN32
        const bool line_end = byte == '\n' || (byte == '\r' && next == '\n');
#else
        const bool line_end = byte == '\n';
#endif
        if ((byte < ' ' && !line_end) || byte == 0x7F ||
            (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            constexpr size_t kAround = 40;
            const size_t from = at > kAround ? at - kAround : 0;
            return "byte " + std::to_string(byte) + " at " + std::to_string(at) + ", after " +
                   bytes.substr(from, at - from);
        }
    }
    return "";
}

}  // namespace

void ExpectOnlyEscapesReachTheTerminal(bool korean)
{
    const std::string source = std::string("control_bytes_") +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".c";
    std::ofstream(source, std::ios::binary) << kSourceLine;
    for (const ControlCase& test : Cases(source)) {
        SCOPED_TRACE(test.name);
        const ExplorerRun run = RunExplorer(test.options, test.input);
        EXPECT_EQ(FirstControl(run.out), "");
        EXPECT_EQ(FirstControl(run.err), "");
        const std::string& expected = korean ? test.korean : test.english;
        EXPECT_NE((run.out + run.err).find(AsWritten(expected)), std::string::npos)
            << testing::PrintToString(run.out + run.err);
    }
    std::remove(source.c_str());
}

namespace {

TEST(ControlBytes, ReachTheTerminalAsEscapes)
{
    ExpectOnlyEscapesReachTheTerminal(false);
}

}  // namespace
