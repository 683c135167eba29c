// The explorer's core in-process: the steps it reports for a command, what
// they mark, and how the terminal draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cp949_text.h"
#include "explorer.h"
#include "picture.h"

namespace {

class ExplorerSteps : public testing::Test {
protected:
    void SetUp() override { ExplorerInit(&explorer, {Collect, &steps, {}}); }
    void TearDown() override { ExplorerRelease(&explorer); }

    // Static because the explorer takes a plain function and a context pointer. The step is copied
    // into the vector, so the tests can read it after the callback has returned.
    static void Collect(void* context, const Step* step)
    {
        static_cast<std::vector<Step>*>(context)->push_back(*step);
    }

    // Runs the lines and returns the steps of the last one.
    std::vector<Step> Run(std::initializer_list<const char*> lines)
    {
        // The check does not stop the test: a line that is not Done is reported with its text and
        // the remaining lines still run.
        for (const char* line : lines) {
            steps.clear();
            EXPECT_EQ(ExplorerRunLine(&explorer, line).outcome, LineOutcome::Done) << line;
        }
        // Returns a copy, so a later Run does not disturb steps a test holds. The member keeps the
        // same steps until the next line runs.
        return steps;
    }

    Explorer explorer;
    std::vector<Step> steps;
};

// before: a b c d e, cursor on c; after: a b d e, cursor on b
TEST_F(ExplorerSteps, RemoveSaysWhatMovedAndWhereTheCursorWent)
{
    testing::internal::CaptureStdout();
    const std::vector<Step> removed = Run({"fill 5", "first", "next", "next", "remove"});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(removed.size(), 1U);
    const Step& step = removed[0];
    EXPECT_EQ(step.calls, (std::vector<std::string>{"LRemove(&list) -> (3,4)", "free(point)"}));
    EXPECT_EQ(Say(step.sentence, kEnglish),
              "LRemove took (3,4) out of slot 2; (4,5) and (5,6) moved down one slot; the cursor "
              "stepped back to slot 1, so the next LNext delivers (4,5). The point was freed.");
    EXPECT_EQ(step.result, "(3,4)");
    EXPECT_EQ(step.after.count, 4);
    EXPECT_EQ(step.after.cursor, 1);
    EXPECT_EQ(step.marks.moved_from, 2);
    EXPECT_EQ(step.marks.cursor_before, 2);
    EXPECT_EQ(step.marks.appended_from, -1);
    EXPECT_EQ(Picture(step, false), "count 4, cursor at slot 1, was at slot 2\n"
                                    " -1 start     0 (1,2)   > 1 (2,3)   ' 2 (4,5)<    3 (5,6)<\n"
                                    "> cursor   ' cursor was here   < moved down one slot\n");
}

TEST_F(ExplorerSteps, AppendsAreMarkedFromTheFirstNewSlot)
{
    const std::vector<Step> filled = Run({"insert 9 9", "fill 2"});
    ASSERT_EQ(filled.size(), 1U);
    // The insert took slot 0, so the two points of the fill begin at slot 1, and cells from there
    // on carry the +.
    EXPECT_EQ(filled[0].marks.appended_from, 1);
    EXPECT_EQ(Picture(filled[0], false), "count 3, cursor at -1 (before the first element)\n"
                                         ">-1 start     0 (9,9)     1 (1,2)+    2 (2,3)+\n"
                                         "> cursor   + appended\n");
}

// before: a b, cursor on a; after: empty, cursor -1
TEST_F(ExplorerSteps, InitFreesThePointsTheListForgets)
{
    const std::vector<Step> init = Run({"fill 2", "first", "init"});
    EXPECT_EQ(init[0].calls, (std::vector<std::string>{"free(list.items[0])", "free(list.items[1])",
                                                       "ListInit(&list)"}));
    EXPECT_EQ(Say(init[0].sentence, kEnglish),
              "ListInit emptied the list and put the cursor at -1, before the "
              "first element; the 2 points it referred to were freed first.");
    EXPECT_EQ(init[0].after.count, 0);
    EXPECT_EQ(init[0].after.cursor, -1);
    EXPECT_EQ(init[0].marks.cursor_before, 0);
}

TEST_F(ExplorerSteps, RemovingTheLastMovesNothing)
{
    const std::vector<Step> removed = Run({"fill 2", "walk", "remove"});
    EXPECT_EQ(removed[0].marks.moved_from, -1);
    EXPECT_EQ(Say(removed[0].sentence, kEnglish),
              "LRemove took (2,3) out of slot 1; no element followed it, so none moved; the cursor "
              "stepped back to slot 0, so the next LNext returns 0. The point was freed.");
}

TEST_F(ExplorerSteps, AFullListOfWidePointsFitsEightyColumns)
{
    for (int i = 0; i < 100; i++) {
        // The smallest int is 11 characters long, so each point takes 25 with its brackets and
        // comma, the widest a cell can hold. A hundred of them fill the list.
        Run({"insert -2147483648 -2147483648"});
    }
    const std::string picture = Picture(steps.back(), false);
    size_t line_start = 0;
    int lines = 0;
    // Takes the picture line by line; a last line without its newline would not be counted, and
    // the check of the total would then fail.
    for (size_t end = picture.find('\n'); end != std::string::npos;
         end = picture.find('\n', line_start)) {
        EXPECT_LE(end - line_start, 80U) << picture.substr(line_start, end - line_start);
        line_start = end + 1;
        lines++;
    }
    // Header, the start and 100 slots two to a line, and the legend.
    EXPECT_EQ(lines, 1 + 51 + 1);
    // Slot numbers are right-aligned in two columns, and the blank before and the bracket after
    // keep slot 1 from being found inside slot 10 or 21.
    for (int slot = 0; slot < 100; slot++) {
        const std::string cell = (slot < 10 ? "  " : " ") + std::to_string(slot) + " (";
        EXPECT_NE(picture.find(cell), std::string::npos) << slot;
    }
}

TEST_F(ExplorerSteps, ColourHighlightsTheMarksAndIsOtherwiseAbsent)
{
    const std::vector<Step> next = Run({"fill 2", "next"});
    EXPECT_EQ(Picture(next[0], false).find('\x1b'), std::string::npos);
    const std::string coloured = Picture(next[0], true);
    // Bold and inverse for the cell under the cursor, faint for the one it left, which here is the
    // start at -1. The escapes enclose the mark and the padding too.
    EXPECT_NE(coloured.find("\x1b[1;7m> 0 (1,2) \x1b[0m"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[2m'-1 start \x1b[0m"), std::string::npos) << coloured;
}

// A replay draws each step from the cells kept from the step before; every
// picture must be the one drawn afresh, whatever changed in between.
TEST_F(ExplorerSteps, PicturesDrawnFromTheCellsKeptAreThoseDrawnAfresh)
{
    std::vector<Step> session;
    testing::internal::CaptureStdout();
    for (const char* line : {"fill 3", "walk", "insert 7 7", "first", "next", "remove", "fill 97",
                             "first", "next", "next", "remove", "insert -2147483648 5", "walk",
                             "first", "remove", "remove", "init", "insert 1 1", "init"}) {
        // One line at a time, since Run returns the steps of its last line only and the session
        // needs those of all of them.
        const std::vector<Step> made = Run({line});
        session.insert(session.end(), made.begin(), made.end());
    }
    testing::internal::GetCapturedStdout();
    // A slot holding (0,0), then the same slot unreadable, then null (each
    // held as {0, 0}), and a list that is not valid, between a full list's
    // steps.
    Step zero = session[session.size() / 2];
    // Fatal, because the changes below need slot 1 to be in use.
    ASSERT_GE(zero.after.count, 3);
    zero.after.points[1] = {};
    Step unreadable = zero;
    // The coordinates stay (0,0), so only this flag tells the two steps apart; a cell reused on
    // equal coordinates alone would be drawn wrong.
    unreadable.after.unreadable_at[1] = true;
    Step null = zero;
    null.after.null_at[1] = true;
    Step invalid = zero;
    invalid.after.invalid = true;
    // One more than the list's capacity of 100.
    invalid.after.count = 101;
    session.insert(session.begin() + static_cast<std::ptrdiff_t>(session.size() / 2),
                   {zero, unreadable, null, zero, invalid, zero});
    for (const bool colour : {false, true}) {
        // Fresh for each colour setting, then carried from step to step, so each picture after the
        // first can build on the one before.
        PictureCells kept;
        for (size_t i = 0; i < session.size(); i++) {
            // The text already there must survive, as AppendPicture adds to the string and does
            // not replace it.
            std::string drawn = "kept: ";
            AppendPicture(&drawn, session[i], colour, &kept);
            EXPECT_EQ(drawn, "kept: " + Picture(session[i], colour)) << "step " << i;
        }
    }
}

TEST_F(ExplorerSteps, TheDemoReportsOneStepPerCallOfItsRun)
{
    testing::internal::CaptureStdout();
    const std::vector<Step> tour = Run({"fill 9", "demo 3 4"});
    testing::internal::GetCapturedStdout();
    ASSERT_GE(tour.size(), 3U);
    EXPECT_EQ(tour[0].calls, (std::vector<std::string>{"SetP(&target, 3, 4)"}));
    EXPECT_EQ(tour[1].calls.back(), "ListInit(&list)");
    // Nine frees and the ListInit share one step.
    EXPECT_EQ(tour[1].calls.size(), 10U);  // the nine points of the fill freed first
    EXPECT_EQ(tour[2].calls, (std::vector<std::string>{"printf(\"srand() %d %d\\n\", 3, 4)"}));
    const auto removal = static_cast<size_t>(
        std::find_if(tour.begin(), tour.end(),
                     [](const Step& step) { return step.calls[0] == "LRemove(&list) -> (3,4)"; }) -
        tour.begin());
    // When no step matches, removal equals the size of the tour and this stops the test before it
    // indexes past the end.
    ASSERT_LT(removal + 1, tour.size());
    EXPECT_EQ(tour[removal].marks.moved_from, 2);
    // The demo's free is a step of its own, while the remove command reports LRemove and free in
    // one.
    EXPECT_EQ(tour[removal + 1].calls[0], "free(point)");
    // Counts steps that hold exactly one call starting with the prefix, so the step with the nine
    // frees is left out.
    const auto calls_named = [&](const std::string& prefix) {
        return std::count_if(tour.begin(), tour.end(), [&](const Step& step) {
            return step.calls.size() == 1 && step.calls[0].rfind(prefix, 0) == 0;
        });
    };
    // Five points made and appended, three walks of five, four and four
    // elements, each ended by the LNext that returns 0.
    EXPECT_EQ(calls_named("point = malloc"), 5);
    EXPECT_EQ(calls_named("LInSert("), 5);
    EXPECT_EQ(calls_named("LNext("), 6 + 5 + 4);
    EXPECT_EQ(calls_named("PComp("), 5);
    EXPECT_EQ(calls_named("ShowP("), 5 + 4);
    EXPECT_EQ(calls_named("printf("), 8);
    EXPECT_EQ(tour.back().after.count, 4);
    EXPECT_EQ(tour.back().after.cursor, 3);
}

// The demo's printf calls of the tour, the first call of each step that
// makes one.
std::vector<std::string> PrintfCalls(const std::vector<Step>& tour)
{
    std::vector<std::string> printf_calls;
    for (const Step& step : tour) {
        if (step.calls[0].rfind("printf(", 0) == 0) {
            printf_calls.push_back(step.calls[0]);
        }
    }
    return printf_calls;
}

// Code page 949 read as UTF-8, as a front end's port reads it.
std::string ReadAsUtf8(void* /*context*/, const std::string& text)
{
    Cp949Converter converter;
    EXPECT_TRUE(OpenCp949Converter(&converter, "UTF-8"));
    std::string utf8 = ConvertCp949(&converter, text);
    return utf8 + CloseCp949Converter(&converter);
}

// The calls read as the demo's source does, only newlines escaped: its
// Korean formats in UTF-8, as every text of a step is, or, where the front
// end cannot read code page 949, each of their bytes escaped.
TEST_F(ExplorerSteps, TheDemosPrintfCallsHoldItsFormatsAsItsSourceWritesThem)
{
    const std::string blank_lines = "printf(\"\\n\\n\")";
    testing::internal::CaptureStdout();
    ExplorerInit(&explorer, {Collect, &steps, {nullptr, ReadAsUtf8, nullptr}});
    const std::string count_call = "printf(\"데이터 수:%d\\n\\n\", ";
    EXPECT_EQ(PrintfCalls(Run({"demo 3 4"})),
              (std::vector<std::string>{"printf(\"srand() %d %d\\n\", 3, 4)", blank_lines,
                                        count_call + "5)", blank_lines,
                                        "printf(\"삭제완료 : %d %d\\n\", 3, 4)", blank_lines,
                                        count_call + "4)", blank_lines}));
    ExplorerRelease(&explorer);
    ExplorerInit(&explorer, {Collect, &steps, {}});
    const std::string escaped_count_call =
        "printf(\"\\xB5\\xA5\\xC0\\xCC\\xC5\\xCD \\xBC\\xF6:%d\\n\\n\", ";
    EXPECT_EQ(
        PrintfCalls(Run({"demo 3 4"})),
        (std::vector<std::string>{
            "printf(\"srand() %d %d\\n\", 3, 4)", blank_lines, escaped_count_call + "5)",
            blank_lines, "printf(\"\\xBB\\xE8\\xC1\\xA6\\xBF\\xCF\\xB7\\xE1 : %d %d\\n\", 3, 4)",
            blank_lines, escaped_count_call + "4)", blank_lines}));
    testing::internal::GetCapturedStdout();
}

// What printf writes is the step's output, code page 949 as the demo writes
// it, and none of it reaches stdout, which the core does not write.
TEST_F(ExplorerSteps, TheDemosPrintfOutputIsTheStepsOwn)
{
    testing::internal::CaptureStdout();
    const std::vector<Step> tour = Run({"demo 3 4"});
    const std::string written = testing::internal::GetCapturedStdout();
    std::string printed;
    for (const Step& step : tour) {
        if (step.calls[0].rfind("printf(", 0) == 0) {
            printed += step.output;
        }
    }
    EXPECT_EQ(printed, "srand() 3 4\n\n\n\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:5\n\n\n\n"
                       "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : 3 4\n\n\n"
                       "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:4\n\n\n\n");  // 데이터 수, 삭제완료
    // The library's point lines, which nothing catches here, go to stdout.
    EXPECT_EQ(written, "(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n(1,2)\n(2,3)\n(4,5)\n(5,6)\n");
}

// fill N makes three calls for each point: malloc, SetP and LInSert.
TEST_F(ExplorerSteps, LongCommandsShowTheirFirstAndLastCalls)
{
    const struct {
        const char* line;
        size_t shown;
        int32_t left_out;
        // The index in calls where the gap falls. For fill 5, 15 calls are made: the first 8 and
        // the last 3 are kept, and the 4 between are left out.
        int32_t left_out_at;
        const char* last_but_one;
    } kCases[] = {
        {"fill 4", 12, 0, 0, "SetP(point, 4, 5)"},
        {"fill 5", 11, 4, 8, "SetP(point, 5, 6)"},
        {"fill 100", 11, 289, 8, "SetP(point, 100, 101)"},
    };
    for (const auto& expected : kCases) {
        SCOPED_TRACE(expected.line);
        // The init empties the list left by the case before; without it the 9 points of the first
        // two fills would make fill 100 run into the capacity.
        const std::vector<Step> filled = Run({"init", expected.line});
        ASSERT_EQ(filled.size(), 1U);
        const Step& step = filled[0];
        // Fatal, because the indexes below count back from the expected size.
        ASSERT_EQ(step.calls.size(), expected.shown);
        EXPECT_EQ(step.calls_left_out, expected.left_out);
        EXPECT_EQ(step.calls_left_out_at, expected.left_out_at);
        EXPECT_EQ(step.calls[0], "point = malloc(sizeof(P))");
        EXPECT_EQ(step.calls[1], "SetP(point, 1, 2)");
        // Index 7 is the last call before the gap: two points take calls 0 to 5, and the third's
        // malloc and SetP are 6 and 7.
        EXPECT_EQ(step.calls[7], "SetP(point, 3, 4)");
        EXPECT_EQ(step.calls[expected.shown - 3], "point = malloc(sizeof(P))");
        EXPECT_EQ(step.calls[expected.shown - 2], expected.last_but_one);
        EXPECT_EQ(step.calls[expected.shown - 1], "LInSert(&list, point)");
    }
}

TEST(LeftOutCalls, TheLineSaysHowManyInEnglish)
{
    EXPECT_EQ(Say(LeftOutCallsText(289), kEnglish), "... 289 more calls ...");
    EXPECT_EQ(Say(LeftOutCallsText(4), kEnglish), "... 4 more calls ...");
}

}  // namespace
