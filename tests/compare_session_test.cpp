// The terminal's comparison waiting after the departure, in-process: the
// replies come from a file, as a terminal would give them, and what the
// comparison shows is caught. Enter shows each run's next change, b the
// changes before, exactly as they were shown first, and q or Enter after
// the last ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "compare_session.h"
#include "output_writer.h"
#include "terminal_port.h"

namespace {

// A file of the running test's own, as ctest runs tests side by side.
std::string ScratchName(const char* what)
{
    return std::string("compare_session_") +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "." + what;
}

struct Compared {
    std::string shown;
    int status;
};

// What comparing the exercise's trace of input `theirs` with its trace of
// input `mine` shows, the replies given as a terminal would give them, on a
// terminal of the columns given (0: not a terminal).
Compared Compare(const char* theirs, const char* mine, const char* replies, size_t columns = 0)
{
    const std::string exercise = std::string(EXERCISES) + "/remove_matches/";
    const std::string keys_path = ScratchName("keys");
    std::ofstream(keys_path, std::ios::binary) << replies;
    FILE* const keys_file = std::fopen(keys_path.c_str(), "rb");
    testing::internal::CaptureStdout();
    TerminalPort port;
    OpenTerminalPort(&port, true);
    OutputWriter output;
    OpenOutputWriter(&output, RealOutput(port), true);
    LineReader keys{keys_file, output.stream, false};
    const std::string expected = exercise + theirs + ".trace";
    const std::string trace = exercise + mine + ".trace";
    const int status = RunComparison(
        {expected.c_str(), trace.c_str(), false, &keys, &output, PortOf(&port), columns});
    CloseOutputWriter(&output);
    CloseTerminalPort(&port);
    std::string shown = testing::internal::GetCapturedStdout();
    std::fclose(keys_file);
    std::remove(keys_path.c_str());
    return {shown, status};
}

// The pairs of changes shown, each from the line that names the
// exercise's change to the empty line after it, and what came before the
// first.
std::vector<std::string> Pairs(const std::string& shown, std::string* before)
{
    std::vector<std::string> pairs;
    const std::string title = "The exercise's change ";
    size_t start = shown.find(title);
    *before = shown.substr(0, start);
    while (start != std::string::npos) {
        const size_t next = shown.find(title, start + 1);
        pairs.push_back(shown.substr(start, next - start));
        start = next;
    }
    return pairs;
}

// The first line of a pair, which names both runs' changes.
std::string Titles(const std::string& pair)
{
    return pair.substr(0, pair.find('\n'));
}

// 1.input: (1,2) (3,4) ...; 3.input: (1,1) (2,2): both runs set up their
// list, then depart at their first LInSert, change 2.
TEST(CompareSession, EnterAndBStepBothRunsAChangeAtATime)
{
    std::string before;
    const Compared compared = Compare("1", "3", "\n\nb\nq\n");
    EXPECT_EQ(compared.status, 1);
    const std::vector<std::string> pairs = Pairs(compared.shown, &before);
    EXPECT_EQ(before, "Your run's first change agrees with the exercise's; it departs at change "
                      "2.\n\n");
    ASSERT_EQ(pairs.size(), 4U);
    const char* const titles[] = {"2", "3", "4", "3"};
    for (size_t pair = 0; pair < pairs.size(); pair++) {
        const std::string number = titles[pair];
        EXPECT_EQ(Titles(pairs[pair]).rfind("The exercise's change " + number, 0), 0U);
        EXPECT_NE(Titles(pairs[pair]).find("| Your change " + number), std::string::npos);
    }
    // Back at change 3, it is shown as it was.
    EXPECT_EQ(pairs[3], pairs[1]);
    // The sentence of the departure is said at its pair alone.
    const std::string sentence =
        "\nYour program appended (1,1) to the list, where the exercise appends (1,2).\n";
    EXPECT_NE(pairs[0].find(sentence), std::string::npos);
    EXPECT_EQ(pairs[1].find("where the exercise"), std::string::npos);
}

// The learner's run has 5 changes, the exercise's 9; the pairs end with the
// exercise's: Enter after the last ends, b before the first says so.
TEST(CompareSession, BBeforeTheFirstChangeIsSaidAndEnterAfterTheLastEnds)
{
    std::string before;
    const Compared back = Compare("1", "3", "b\nb\nx\nq\n");
    const std::vector<std::string> back_pairs = Pairs(back.shown, &before);
    ASSERT_EQ(back_pairs.size(), 2U);
    EXPECT_EQ(Titles(back_pairs[1]).rfind("The exercise's change 1", 0), 0U);
    EXPECT_NE(back_pairs[1].find("(these are the first changes of both runs)\n(Enter, b or q)\n"),
              std::string::npos);

    const Compared onward = Compare("1", "3", std::string(40, '\n').c_str());
    const std::vector<std::string> on_pairs = Pairs(onward.shown, &before);
    EXPECT_EQ(onward.status, 1);
    ASSERT_FALSE(on_pairs.empty());
    EXPECT_NE(on_pairs.back().find("| Your run makes no more changes."), std::string::npos);
}

// The widest line of the text, in bytes: the comparisons below are ASCII.
size_t Widest(const std::string& text)
{
    size_t widest = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        widest = std::max(widest, end - start);
        start = end + 1;
    }
    return widest;
}

// Side by side from 100 columns on, each run's step in a column of its own
// and no line wider than the terminal; on a narrower one the exercise's step
// above the learner's, each as wide as the terminal.
TEST(CompareSession, TheStepsStandSideBySideOnAWideTerminalAndStackedOnANarrowOne)
{
    for (const size_t columns : {size_t{100}, size_t{131}}) {
        SCOPED_TRACE(columns);
        const std::string shown = Compare("1", "3", "q\n", columns).shown;
        EXPECT_LE(Widest(shown), columns);
        EXPECT_NE(shown.find(std::string((columns - 3) / 2 - 23, ' ') + " | Your change 2\n"),
                  std::string::npos);
    }
    const std::string stacked = Compare("1", "3", "q\n", 60).shown;
    EXPECT_LE(Widest(stacked), 60U);
    EXPECT_EQ(stacked.find(" | "), std::string::npos);
    const size_t theirs = stacked.find("The exercise's change 2\n");
    const size_t mine = stacked.find("\n\nYour change 2\n");
    EXPECT_NE(theirs, std::string::npos);
    EXPECT_NE(mine, std::string::npos);
    EXPECT_LT(theirs, mine);
}

}  // namespace
