// The glue's traces, as the page drives them: two fed at once in slots of
// their own, one on show, and each step of the one on show made again from
// the lines that the page hands over, of which the glue holds the latest two
// and nothing else of the trace.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "web_explorer.h"

// The page's decoder of code page 949, which no trace's step calls.
int32_t web_read_cp949(const char* /*bytes*/, int32_t /*size*/, char* /*destination*/,
                       int32_t /*capacity*/)
{
    return 0;
}

namespace {

std::string Fixture(const char* name)
{
    std::ifstream file(std::string(REPLAY_FIXTURES) + "/" + name + ".trace", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A line of a trace, as web_trace_step_lines names one.
struct Line {
    int64_t offset;
    int32_t size;
};

std::vector<Line> StepLines(int32_t index)
{
    const double* const lines = web_trace_step_lines(index);
    std::vector<Line> named;
    named.reserve(2);
    for (int32_t at = 0; at < static_cast<int32_t>(lines[0]); at++) {
        named.push_back(
            {static_cast<int64_t>(lines[1 + 2 * at]), static_cast<int32_t>(lines[2 + 2 * at])});
    }
    return named;
}

void Hold(const std::string& trace, const Line& line)
{
    web_trace_hold_line(static_cast<double>(line.offset), trace.data() + line.offset, line.size);
}

// Feeds the whole trace to a slot begun for it, what the library writes
// kept off the test's output; returns the slot.
int32_t FeedWhole(const std::string& trace)
{
    testing::internal::CaptureStdout();
    const int32_t slot = web_trace_begin();
    EXPECT_EQ(web_trace_feed(slot, trace.data(), static_cast<int32_t>(trace.size())), 1);
    EXPECT_EQ(web_trace_end(slot), 1);
    testing::internal::GetCapturedStdout();
    return slot;
}

std::string StepJson(int32_t index)
{
    return web_trace_step_json(index);
}

// two_lists: step 7, an LInSert on list 2, is made from its line (the
// trace's 8th) and that of step 6; the page hands both over, and the step is
// made, as often as asked; a third line handed over pushes out the first
// held.
// one_list, begun while two_lists is on show, takes the other slot and
// leaves two_lists on show until it is put on show itself, which forgets
// the lines held and two_lists; and two_lists again, in the slot freed,
// makes no step from the lines held for one_list, nor from those of its
// own first showing, at the same places, until they are handed over again.
TEST(WebTrace, MakesAStepOfTheTraceOnShowFromTheLinesHandedOverAlone)
{
    const std::string two_lists = Fixture("two_lists");
    const int32_t first = FeedWhole(two_lists);
    web_trace_show(first);
    EXPECT_EQ(web_trace_steps(first), 11);
    const std::vector<Line> lines = StepLines(6);
    ASSERT_EQ(lines.size(), 2U);
    const size_t eighth = two_lists.find("{\"seq\": 7,");
    EXPECT_EQ(lines[0].offset, static_cast<int64_t>(eighth));
    EXPECT_EQ(lines[0].size, static_cast<int32_t>(two_lists.find('\n', eighth) + 1 - eighth));
    EXPECT_EQ(lines[1].offset, static_cast<int64_t>(two_lists.find("{\"seq\": 6,")));
    EXPECT_EQ(StepLines(11).size(), 0U);
    EXPECT_EQ(StepLines(-1).size(), 0U);

    EXPECT_EQ(StepJson(6), "") << "no line held";
    Hold(two_lists, lines[0]);
    EXPECT_EQ(StepJson(6), "") << "the line of step 6 not held";
    Hold(two_lists, lines[1]);
    const std::string step = StepJson(6);
    EXPECT_NE(step.find("\"number\":7,\"thread\":0,\"list\":2,"), std::string::npos) << step;
    EXPECT_EQ(StepJson(6), step);
    Hold(two_lists, StepLines(2)[0]);
    EXPECT_EQ(StepJson(6), "") << "step 7's own line pushed out";
    Hold(two_lists, lines[1]);
    Hold(two_lists, lines[0]);
    EXPECT_EQ(StepJson(6), step);

    const std::string one_list = Fixture("one_list");
    const int32_t second = FeedWhole(one_list);
    EXPECT_NE(second, first);
    EXPECT_EQ(web_trace_steps(second), 22);
    EXPECT_EQ(StepJson(6), step) << "two_lists still on show";
    web_trace_show(second);
    EXPECT_EQ(StepJson(6), "") << "the lines held forgotten";
    EXPECT_EQ(web_trace_steps(first), 0) << "two_lists forgotten";
    for (const Line& line : StepLines(6)) {
        Hold(one_list, line);
    }
    const std::string other = StepJson(6);
    EXPECT_NE(other.find("appended (3,4) in slot 2"), std::string::npos) << other;

    Hold(two_lists, lines[1]);
    Hold(two_lists, lines[0]);
    EXPECT_EQ(StepJson(6), "") << "one_list's step 7 is not made from two_lists' lines";
    const int32_t again = FeedWhole(two_lists);
    EXPECT_EQ(again, first) << "the slot not on show";
    web_trace_show(again);
    EXPECT_EQ(StepJson(6), "") << "the lines held before it was shown forgotten";
    Hold(two_lists, lines[1]);
    Hold(two_lists, lines[0]);
    EXPECT_EQ(StepJson(6), step);
}

// A line handed over from another place, or one byte short, makes no step;
// a slot that is none takes nothing.
TEST(WebTrace, MakesNoStepFromLinesThatAreNotItsOwnAndTakesNoSlotThatIsNone)
{
    const std::string trace = Fixture("two_lists");
    web_trace_show(FeedWhole(trace));
    const std::vector<Line> lines = StepLines(6);
    ASSERT_EQ(lines.size(), 2U);
    Hold(trace, lines[1]);
    web_trace_hold_line(static_cast<double>(lines[0].offset), trace.data() + lines[0].offset + 1,
                        lines[0].size);
    EXPECT_EQ(StepJson(6), "") << "the line one byte on";
    web_trace_hold_line(static_cast<double>(lines[0].offset), trace.data() + lines[0].offset,
                        lines[0].size - 1);
    EXPECT_EQ(StepJson(6), "") << "the line one byte short";

    for (const int32_t slot : {-1, 2}) {
        EXPECT_EQ(web_trace_feed(slot, trace.data(), static_cast<int32_t>(trace.size())), 0);
        EXPECT_EQ(web_trace_end(slot), 0);
        EXPECT_EQ(web_trace_steps(slot), 0);
        EXPECT_STREQ(web_trace_error(slot), "");
    }
}

}  // namespace
