// The steps' JSON that the glue hands the page: every member the page reads,
// a replayed list's name, the thread that made its call and its slots'
// points, null and unreadable ones among them, a list that is not valid,
// which has no points, the line for the calls a long step left out, and the
// question asked before a step, with the list as its call found it.
#include <gtest/gtest.h>

#include <string>

#include "prediction.h"
#include "step.h"
#include "step_json.h"

namespace {

// A replayed LNext on the list the program calls "to", its second list, by
// its third thread: before: (1,2) null unreadable, cursor -1; after: the
// same, cursor on 0.
Step ReplayedStep()
{
    Step step;
    step.calls = {"LNext(&to, &point) -> 1, point = (1,2)"};
    step.sentence = AsIs("LNext moved the cursor to slot 0.");
    step.after.count = 3;
    step.after.cursor = 0;
    step.after.points[0] = {1, 2};
    step.after.null_at[1] = true;
    step.after.unreadable_at[2] = true;
    step.marks = {-1, -1, -1};
    step.site = {"move.c", 12, "main", "\tLNext(&to, &point);"};
    step.number = 7;
    step.thread = 3;
    step.list = 2;
    step.list_name = "to";
    step.notes = {AsIs("first note"), AsIs("second \"note\"")};
    return step;
}

TEST(StepJson, GivesEveryMemberOfAReplayedStepWithItsListsNameItsThreadAndEachKindOfPoint)
{
    EXPECT_EQ(
        StepJson(ReplayedStep(), 7, kEnglish),
        R"json({"calls":["LNext(&to, &point) -> 1, point = (1,2)"],)json"
        R"json("sentence":"LNext moved the cursor to slot 0.","count":3,"cursor":0,"valid":true,)json"
        R"json("points":[[1,2],null,"unreadable"],"appendedFrom":-1,"movedFrom":-1,)json"
        R"json("cursorBefore":-1,"site":{"file":"move.c","line":12,"function":"main",)json"
        R"json("text":"\u0009LNext(&to, &point);"},"number":7,"thread":3,"list":2,"listName":"to",)json"
        R"json("pointsText":"","notes":["first note","second \"note\""]})json");
}

TEST(StepJson, GivesNoPointsForAListThatIsNotValid)
{
    Step step = ReplayedStep();
    step.after.invalid = true;
    step.after.count = 5;
    const std::string json = StepJson(step, 7, kEnglish);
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
        EXPECT_NE(StepJson(step, 7, kEnglish).find(member), std::string::npos) << name;
    }
}

TEST(StepJson, GivesTheLineForTheCallsALongStepLeftOutAndWhereItGoes)
{
    Step step = ReplayedStep();
    step.calls = {"first()", "second()", "last()"};
    step.calls_left_out = 289;
    step.calls_left_out_at = 2;
    const std::string json = StepJson(step, 7, kEnglish);
    const std::string member = R"json(,"notes":["first note","second \"note\""],)json"
                               R"json("leftOut":{"at":2,"text":"... 289 more calls ..."}})json";
    ASSERT_GE(json.size(), member.size());
    EXPECT_EQ(json.substr(json.size() - member.size()), member);
    EXPECT_EQ(json.rfind(R"json({"calls":["first()","second()","last()"],)json", 0), 0U) << json;
}

// before: (1,2) null (3,4), cursor on 1; after: (1,2) (3,4), cursor on 0.
TEST(StepJson, GivesTheQuestionAskedBeforeTheStepWithWhatItIsAboutAndTheListAsItsCallFoundIt)
{
    Step step = ReplayedStep();
    ListState before{};
    before.count = 3;
    before.cursor = 1;
    before.points[0] = {1, 2};
    before.null_at[1] = true;
    before.points[2] = {3, 4};
    NoteAskedCall(&step, AskedCall::LRemove, before);
    const std::string json = StepJson(step, 7, kEnglish);
    const std::string member =
        R"json(,"question":{"kind":"cursor-after-remove",)json"
        R"json("place":"Step 7, on the list 'to' (list 2), at move.c:12:",)json"
        R"json("text":"Predict: where will the cursor be after LRemove?",)json"
        R"json("choices":["-1 (before the first element)","slot 0","slot 1","slot 2"],)json"
        R"json("answer":1,"right":"Right.","wrong":"Not quite: the answer is 2) slot 0.",)json"
        R"json("reason":"LRemove takes out the element under the cursor, in slot 1, and steps )json"
        R"json(the cursor back one, to slot 0.",)json"
        R"json("before":{"count":3,"cursor":1,"points":[[1,2],null,[3,4]]}}})json";
    ASSERT_GE(json.size(), member.size());
    EXPECT_EQ(json.substr(json.size() - member.size()), member);
}

}  // namespace
