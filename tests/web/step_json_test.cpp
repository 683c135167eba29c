// The steps' JSON that the glue hands the page: every member the page reads,
// a replayed list's name and its slots' points, null and unreadable ones
// among them, and a list that is not valid, which has no points.
#include <gtest/gtest.h>

#include <string>

#include "step.h"
#include "step_json.h"

namespace {

// A replayed LNext on the list the program calls "to", its second list:
// before: (1,2) null unreadable, cursor -1; after: the same, cursor on 0.
Step ReplayedStep()
{
    Step step;
    step.calls = {"LNext(&to, &point) -> 1, point = (1,2)"};
    step.sentence = "LNext moved the cursor to slot 0.";
    step.after.count = 3;
    step.after.cursor = 0;
    step.after.points[0] = {1, 2};
    step.after.null_at[1] = true;
    step.after.unreadable_at[2] = true;
    step.marks = {-1, -1, -1};
    step.site = {"move.c", 12, "main", "\tLNext(&to, &point);"};
    step.number = 7;
    step.list = 2;
    step.list_name = "to";
    step.notes = {"first note", "second \"note\""};
    return step;
}

TEST(StepJson, GivesEveryMemberOfAReplayedStepWithItsListsNameAndEachKindOfPoint)
{
    EXPECT_EQ(
        StepJson(ReplayedStep()),
        R"json({"calls":["LNext(&to, &point) -> 1, point = (1,2)"],)json"
        R"json("sentence":"LNext moved the cursor to slot 0.","count":3,"cursor":0,"valid":true,)json"
        R"json("points":[[1,2],null,"unreadable"],"appendedFrom":-1,"movedFrom":-1,)json"
        R"json("cursorBefore":-1,"site":{"file":"move.c","line":12,"function":"main",)json"
        R"json("text":"\u0009LNext(&to, &point);"},"number":7,"list":2,"listName":"to",)json"
        R"json("pointsText":"","notes":["first note","second \"note\""]})json");
}

TEST(StepJson, GivesNoPointsForAListThatIsNotValid)
{
    Step step = ReplayedStep();
    step.after.invalid = true;
    step.after.count = 5;
    const std::string json = StepJson(step);
    EXPECT_NE(json.find(R"json("count":5,"cursor":0,"valid":false,"points":[],)json"),
              std::string::npos)
        << json;
}

TEST(StepJson, GivesTheListsNameAsTheCallNamedItOrAnEmptyOne)
{
    for (const char* name : {"*lists[i]", ""}) {
        Step step = ReplayedStep();
        step.list_name = name;
        const std::string member = std::string(R"json("list":2,"listName":")json") + name + "\",";
        EXPECT_NE(StepJson(step).find(member), std::string::npos) << name;
    }
}

}  // namespace
