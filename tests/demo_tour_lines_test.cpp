// Each step of the explorer's demo is marked with the line of demo_run.cpp
// that made its call: for every path of the run, that line must hold the
// call the step shows, and a few steps must be on the lines they are known
// to be on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_source.h"
#include "explorer.h"
#include "pinned_clock.h"

#ifdef POINT_LIST_FAILING_MALLOC
#include "malloc_switch.h"
#endif

namespace {

class DemoTourLines : public testing::Test {
protected:
    void SetUp() override { ExplorerInit(&explorer, {Collect, &steps, {}}); }
    void TearDown() override { ExplorerRelease(&explorer); }

    static void Collect(void* context, const Step* step)
    {
        static_cast<std::vector<Step>*>(context)->push_back(*step);
    }

    // The steps of the line, with what the library writes kept off the
    // test's output.
    std::vector<Step> Run(const std::string& line, LineOutcome outcome = LineOutcome::Done)
    {
        steps.clear();
        testing::internal::CaptureStdout();
        EXPECT_EQ(ExplorerRunLine(&explorer, line).outcome, outcome) << line;
        testing::internal::GetCapturedStdout();
        return steps;
    }

    Explorer explorer;
    std::vector<Step> steps;
};

// The name a call text starts with, as called: "malloc" in
// "point = malloc(sizeof(P))", "LFirst" in "LFirst(&list, &point) -> 1".
std::string CalledName(const std::string& call)
{
    const size_t open = call.find('(');
    size_t start = call.find_last_of(" =", open);
    start = start == std::string::npos ? 0 : start + 1;
    return call.substr(start, open - start);
}

// Every step is marked in demo_run.cpp on a line that calls what it shows.
void ExpectEachLineHoldsItsCall(const std::vector<Step>& tour)
{
    ASSERT_FALSE(tour.empty());
    for (size_t index = 0; index < tour.size(); index++) {
        const Step& step = tour[index];
        const std::string name = CalledName(step.calls.at(0));
        SCOPED_TRACE(testing::Message() << "step " << index + 1 << ": " << step.calls[0]);
        EXPECT_EQ(step.site.file, "demo_run.cpp");
        EXPECT_EQ(step.site.text, DemoRunLine(step.site.line));
        EXPECT_NE(step.site.text.find(name + "("), std::string::npos)
            << "line " << step.site.line << ": " << step.site.text;
    }
}

// Each demo on a fresh list, as the explorer starts.
TEST_F(DemoTourLines, EveryStepOfEveryPathIsOnTheLineThatMadeItsCall)
{
    for (const Target& target : kTargetsOfEveryPath) {
        SCOPED_TRACE(testing::Message() << "demo " << target.first << ' ' << target.second);
        ExplorerRelease(&explorer);
        ExpectEachLineHoldsItsCall(
            Run("demo " + std::to_string(target.first) + " " + std::to_string(target.second)));
    }
    // A drawn target's step is on the line that seeds the generator.
    ExplorerRelease(&explorer);
    const std::vector<Step> drawn = Run("demo");
    EXPECT_EQ(drawn.at(0).calls.at(0), "srand(time(NULL))");
    ExpectEachLineHoldsItsCall(drawn);
}

// before: (1,2) (2,3); the demo's ListInit frees them, on ListInit's line.
TEST_F(DemoTourLines, TheInitThatFreesTheListsPointsIsOnListInitsLine)
{
    Run("fill 2");
    const Step init = Run("demo 3 4").at(1);
    EXPECT_EQ(init.calls, (std::vector<std::string>{"free(list.items[0])", "free(list.items[1])",
                                                    "ListInit(&list)"}));
    EXPECT_EQ(init.site.line, 81);
}

TEST_F(DemoTourLines, StepsAreOnTheLinesTheyAreKnownToBeOn)
{
    const std::vector<Step> tour = Run("demo 3 4");
    ASSERT_EQ(tour.size(), 60U);
    const struct {
        size_t step;  // 1 for the first
        const char* call;
        int32_t line;
    } known[] = {
        {1, "SetP(&target, 3, 4)", 76},  // DrawTarget's
        {2, "ListInit(&list)", 81},     {3, "printf(\"srand() %d %d\\n\", 3, 4)", 82},
        {4, "printf(\"\\n\\n\")", 83},  {5, "point = malloc(sizeof(P))", 39},
        {6, "SetP(point, 1, 2)", 44},   {7, "LInSert(&list, point)", 45},
        {20, "LCount(&list) -> 5", 88}, {41, "LRemove(&list) -> (3,4)", 60},
        {42, "free(point)", 60},        {60, "printf(\"\\n\\n\")", 103},
    };
    for (const auto& step : known) {
        const Step& shown = tour.at(step.step - 1);
        EXPECT_EQ(shown.calls.at(0), step.call) << "step " << step.step;
        EXPECT_EQ(shown.site.line, step.line) << "step " << step.step << ": " << step.call;
    }
}

TEST_F(DemoTourLines, TheWholeTextOfTheRunIsAtHand)
{
    const std::string_view text = DemoRunText();
    EXPECT_EQ(text.substr(0, 22), "#include \"demo_run.h\"\n");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(DemoRunLine(1), "#include \"demo_run.h\"");
    EXPECT_EQ(DemoRunLine(0), "");
    EXPECT_EQ(DemoRunLine(100000), "");
    EXPECT_EQ(DemoRunLineHolding("void DrawTarget(", "SetP("), 76);
    EXPECT_EQ(DemoRunLineHolding("void DrawTarget(", "no such call"), 0);
}

TEST_F(DemoTourLines, ThePCompStepNamesTheTarget)
{
    const std::vector<Step> tour = Run("demo 3 4");
    std::vector<std::string> sentences;
    for (const Step& step : tour) {
        if (step.calls[0].rfind("PComp(", 0) == 0) {
            sentences.push_back(Say(step.sentence, kEnglish));
        }
    }
    ASSERT_EQ(sentences.size(), 5U);
    EXPECT_EQ(sentences[1], "PComp compared (2,3) with (3,4): neither coordinate is equal. The "
                            "target is (3,4), so this element stays.");
    EXPECT_EQ(sentences[2],
              "PComp compared (3,4) with (3,4): equal. The target is (3,4), so this element is "
              "the one to remove.");
}

#ifdef POINT_LIST_FAILING_MALLOC
TEST_F(DemoTourLines, AFailedAllocationAndWhatItReleasesAreOnTheirLines)
{
    // The third point cannot be made: the two made so far are released.
    FailMallocCall(3);
    const std::vector<Step> tour = Run("demo 3 4", LineOutcome::Refused);
    FailMallocCall(0);
    const auto failed = std::find_if(tour.begin(), tour.end(), [](const Step& step) {
        return Say(step.sentence, kEnglish) ==
               "malloc returned null: there is no memory for a new point.";
    });
    ASSERT_NE(failed, tour.end());
    EXPECT_EQ(failed->site.line, 39);
    const std::vector<Step> released(failed + 1, tour.end());
    ASSERT_EQ(released.size(), 2U * 3 + 1);  // LFirst, LRemove, free for each, the last LFirst
    EXPECT_EQ(released.back().site.line, 110);
    ExpectEachLineHoldsItsCall(tour);
}
#endif

}  // namespace
