// The questions asked before a step, held against the library: for every
// step that asks one, of random scripts, the committed scripts, the demo
// for all 49 targets, the examples' traces and the hand-written ones, and a
// table of list states, the library itself, called on the list as the step
// found it, must give the right choice and no other. The score, and the
// page's JSON of a question.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "explorer.h"
#include "narrate.h"
#include "point_list.h"
#include "prediction.h"
#include "trace_replay.h"

namespace {

// A question as a learner reads it in English, and as the core asks it.
struct EnglishQuestion {
    std::string text;
    std::vector<std::string> choices;
    int32_t answer = 0;
    std::string reason;
    Question asked;
};

std::string English(const Phrase& phrase)
{
    return Say(phrase, kEnglish);
}

bool EnglishStepQuestion(const Step& step, EnglishQuestion* question)
{
    if (!StepQuestion(step, &question->asked)) {
        return false;
    }
    const Question& asked = question->asked;
    question->text = English(asked.text);
    question->choices.clear();
    std::transform(asked.choices.begin(), asked.choices.end(),
                   std::back_inserter(question->choices), English);
    question->answer = asked.answer;
    question->reason = English(asked.reason);
    return true;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string Slot(int32_t slot)
{
    return slot < 0 ? "-1 (before the first element)" : "slot " + std::to_string(slot);
}

std::string Point(const P* point)
{
    return point == nullptr ? "null"
                            : "(" + std::to_string(point->x) + "," + std::to_string(point->y) + ")";
}

// The library's output, its full-list lines, caught while a test lives;
// shown on stderr, with the failures written among it, when the test fails.
struct CaughtStdout {
    CaughtStdout() { testing::internal::CaptureStdout(); }
    ~CaughtStdout()
    {
        const std::string caught = testing::internal::GetCapturedStdout();
        if (testing::Test::HasFailure()) {
            std::fputs(caught.c_str(), stderr);
        }
    }
    CaughtStdout(const CaughtStdout&) = delete;
    CaughtStdout& operator=(const CaughtStdout&) = delete;
    CaughtStdout(CaughtStdout&&) = delete;
    CaughtStdout& operator=(CaughtStdout&&) = delete;
};

// What the library makes of the step's call on a copy of the list as the
// call found it, in the words of a choice, and where it leaves the cursor.
struct LibraryAnswer {
    std::string choice;
    int32_t cursor;
};

LibraryAnswer AskTheLibrary(const Step& step)
{
    const ListState& before = step.before;
    P points[LIST_CAPACITY + 1] = {};
    List list{};
    list.count = before.count;
    list.cursor = before.cursor;
    for (int32_t slot = 0; slot < before.count; slot++) {
        points[slot] = before.points[slot];
        list.items[slot] = before.null_at[slot] ? nullptr : &points[slot];
    }
    std::string choice;
    P* delivered = nullptr;
    switch (step.asked_call) {
    case AskedCall::LFirst:
        choice = LFirst(&list, &delivered) == 0 ? "nothing: it returns 0" : Point(delivered);
        break;
    case AskedCall::LNext:
        choice = LNext(&list, &delivered) == 0 ? "nothing: it returns 0" : Point(delivered);
        break;
    case AskedCall::LRemove:
        LRemove(&list);
        choice = Slot(list.cursor);
        break;
    default:
        LInSert(&list, &points[LIST_CAPACITY]);
        choice = list.count > before.count ? Slot(before.count) : "none: the list is full";
        break;
    }
    return {choice, list.cursor};
}

std::string ExpectedText(const Step& step)
{
    switch (step.asked_call) {
    case AskedCall::LFirst:
        return "Predict: what will LFirst deliver?";
    case AskedCall::LNext:
        return "Predict: what will LNext deliver?";
    case AskedCall::LRemove:
        return "Predict: where will the cursor be after LRemove?";
    default:
        return "Predict: which slot will LInSert put " + English(step.inserted) + " in?";
    }
}

// What the steps asked: how many questions, and of which calls.
struct Asked {
    int32_t questions = 0;
    int32_t removals = 0;
    std::set<AskedCall> calls;
};

// The step's question, if it asks one, has 2 to 4 distinct choices, of which
// the library's answer is the right one; the step itself shows the cursor
// where the library left it. Returns whether it asked.
bool ExpectQuestionAgreesWithTheLibrary(const Step& step, Asked* asked)
{
    EnglishQuestion question;
    if (!EnglishStepQuestion(step, &question)) {
        return false;
    }
    asked->questions++;
    asked->removals += step.asked_call == AskedCall::LRemove ? 1 : 0;
    asked->calls.insert(step.asked_call);
    EXPECT_EQ(question.text, ExpectedText(step));
    EXPECT_GE(question.choices.size(), 2U);
    EXPECT_LE(question.choices.size(), 4U);
    const std::set<std::string> distinct(question.choices.begin(), question.choices.end());
    EXPECT_EQ(distinct.size(), question.choices.size()) << question.text;
    const LibraryAnswer library = AskTheLibrary(step);
    EXPECT_EQ(std::count(question.choices.begin(), question.choices.end(), library.choice), 1)
        << question.text << " " << library.choice;
    EXPECT_GE(question.answer, 0);
    EXPECT_LT(static_cast<size_t>(question.answer), question.choices.size());
    EXPECT_EQ(question.choices.at(static_cast<size_t>(question.answer)), library.choice)
        << question.text;
    EXPECT_EQ(step.after.cursor, library.cursor) << question.text;
    EXPECT_FALSE(question.reason.empty());
    return true;
}

class Questions : public testing::Test {
protected:
    void SetUp() override { ExplorerInit(&explorer, {Check, this, {}}); }
    void TearDown() override { ExplorerRelease(&explorer); }

    static void Check(void* context, const Step* step)
    {
        auto* test = static_cast<Questions*>(context);
        ExpectQuestionAgreesWithTheLibrary(*step, &test->asked);
    }

    void Run(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            ExplorerRunLine(&explorer, line);
        }
    }

    CaughtStdout caught;

    Explorer explorer;
    Asked asked;
};

constexpr std::array<AskedCall, 4> kCalls = {AskedCall::LFirst, AskedCall::LNext,
                                             AskedCall::LRemove, AskedCall::LInSert};

std::set<AskedCall> EveryCall()
{
    return {kCalls.begin(), kCalls.end()};
}

// Random scripts, of the commands in proportions that reach a full list, a
// removal on no element and an ended walk.
std::vector<std::string> RandomScript(std::mt19937* rng)
{
    const char* const commands[] = {"first", "next", "next", "next",  "remove",  "remove",
                                    "walk",  "init", "back", "count", "demo 3 4"};
    std::vector<std::string> lines;
    const auto length = 1 + static_cast<int32_t>((*rng)() % 300);
    for (int32_t line = 0; line < length; line++) {
        const auto pick = (*rng)() % 20;
        if (pick < 6) {
            lines.push_back("insert " + std::to_string(static_cast<int32_t>((*rng)() % 5)) + " " +
                            std::to_string(static_cast<int32_t>((*rng)() % 5)));
        } else if (pick == 6) {
            lines.push_back("fill " + std::to_string((*rng)() % 120));
        } else {
            lines.push_back(commands[(*rng)() % std::size(commands)]);
        }
    }
    return lines;
}

TEST_F(Questions, AgreeWithTheLibraryOverRandomScripts)
{
    std::mt19937 rng(20261220);
    for (int script = 0; script < 60; script++) {
        Run(RandomScript(&rng));
    }
    EXPECT_GT(asked.questions, 3000);
    EXPECT_EQ(asked.calls, EveryCall());
}

TEST_F(Questions, AgreeWithTheLibraryOverTheCommittedScripts)
{
    for (const auto& entry : std::filesystem::directory_iterator(EXPLORER_SCRIPTS)) {
        std::vector<std::string> lines;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        Run(lines);
    }
    EXPECT_EQ(asked.calls, EveryCall());
}

TEST_F(Questions, AgreeWithTheLibraryOverTheDemoForEveryTarget)
{
    for (int32_t target_x = 1; target_x <= 7; target_x++) {
        for (int32_t target_y = 1; target_y <= 7; target_y++) {
            const Asked before = asked;
            Run({"demo " + std::to_string(target_x) + " " + std::to_string(target_y)});
            // The list holds (1,2) to (5,6): 5 appends, a walk of 6 LNext,
            // the removing walk's LFirst and 5 LNext, an LRemove when the
            // target is in the list, and the last walk's LFirst and LNext,
            // one fewer after a removal.
            const int32_t removals = target_y == target_x + 1 && target_x <= 5 ? 1 : 0;
            EXPECT_EQ(asked.removals - before.removals, removals) << target_x << " " << target_y;
            EXPECT_EQ(asked.questions - before.questions, 5 + 6 + 6 + removals + 6 - removals)
                << target_x << " " << target_y;
        }
    }
    EXPECT_EQ(asked.calls, EveryCall());
}

// Every step of the trace, replayed.
std::vector<Step> Replayed(const std::string& path)
{
    TraceReplay replay;
    TraceReplayInit(&replay, false, {});
    TraceReplayFeed(&replay, ReadFile(path));
    TraceReplayEndInput(&replay);
    std::vector<Step> steps;
    Step step;
    while (TraceReplayNext(&replay, false, &step) == TraceOutcome::Record) {
        steps.push_back(step);
    }
    EXPECT_EQ(English(replay.error), "") << path;
    return steps;
}

TEST(QuestionsOfTraces, AgreeWithTheLibraryOverTheExamplesAndTheHandWrittenTraces)
{
    const CaughtStdout caught;
    Asked asked;
    int32_t traces = 0;
    for (const char* folder : {EXPECTED_TRACES, REPLAY_FIXTURES}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".trace") {
                continue;
            }
            traces++;
            for (const Step& step : Replayed(entry.path().string())) {
                const bool known = !step.before.invalid;
                const bool asks = ExpectQuestionAgreesWithTheLibrary(step, &asked);
                // A list that is not valid asks nothing.
                EXPECT_TRUE(known || !asks) << entry.path() << " step " << step.number;
            }
        }
    }
    EXPECT_EQ(traces, 29);
    EXPECT_GT(asked.questions, 100);
    EXPECT_EQ(asked.calls, EveryCall());
}

// A list state of count points (1,2), (2,3), ... and the cursor.
ListState ListOf(int32_t count, int32_t cursor)
{
    ListState state{};
    state.count = count;
    state.cursor = cursor;
    for (int32_t slot = 0; slot < count; slot++) {
        state.points[slot] = {slot + 1, slot + 2};
    }
    return state;
}

Step StepOn(AskedCall call, const ListState& before)
{
    Step step;
    NoteAskedCall(&step, call, before, AsIs("(7,7)"));
    // The step shows the cursor where the library leaves it.
    step.after.cursor = AskTheLibrary(step).cursor;
    return step;
}

TEST(QuestionsOfListStates, HaveDistinctChoicesOfWhichTheLibrarysIsTheOneRight)
{
    ListState removed_first = ListOf(3, -1);  // before: a b c, cursor on a; after: b c, cursor -1
    removed_first.count = 2;
    removed_first.points[0] = {2, 3};
    removed_first.points[1] = {3, 4};
    ListState repeated = ListOf(4, 1);  // the same point twice: (2,3) (2,3)
    repeated.points[2] = repeated.points[1];
    const CaughtStdout caught;
    const struct {
        const char* name;
        ListState state;
    } states[] = {
        {"empty", ListOf(0, -1)},
        {"one element, cursor at -1", ListOf(1, -1)},
        {"one element, cursor on it", ListOf(1, 0)},
        {"cursor at -1", ListOf(5, -1)},
        {"cursor on slot 0", ListOf(5, 0)},
        {"cursor in the middle", ListOf(5, 2)},
        {"cursor on the last element", ListOf(5, 4)},
        {"99 elements", ListOf(LIST_CAPACITY - 1, 50)},
        {"full, cursor at -1", ListOf(LIST_CAPACITY, -1)},
        {"full, cursor on the last element", ListOf(LIST_CAPACITY, LIST_CAPACITY - 1)},
        {"after a removal of slot 0", removed_first},
        {"a point twice", repeated},
    };
    Asked asked;
    for (const auto& entry : states) {
        for (const AskedCall call : kCalls) {
            SCOPED_TRACE(entry.name);
            const bool asks = ExpectQuestionAgreesWithTheLibrary(StepOn(call, entry.state), &asked);
            // Only a walk of an empty list has no wrong choice to offer.
            const bool empty_walk =
                entry.state.count == 0 && (call == AskedCall::LFirst || call == AskedCall::LNext);
            EXPECT_EQ(asks, !empty_walk) << static_cast<int>(call);
        }
    }
    EXPECT_EQ(asked.questions, 12 * 4 - 2);
}

TEST(QuestionsOfListStates, AreWordedAsTheLearnerReadsThem)
{
    const CaughtStdout caught;
    EnglishQuestion question;
    // before: a b c d e, cursor on c
    ASSERT_TRUE(EnglishStepQuestion(StepOn(AskedCall::LRemove, ListOf(5, 2)), &question));
    EXPECT_EQ(question.choices, (std::vector<std::string>{"slot 3", "-1 (before the first element)",
                                                          "slot 1", "slot 2"}));
    EXPECT_EQ(question.answer, 2);
    EXPECT_EQ(question.reason, "LRemove takes out the element under the cursor, in slot 2, and "
                               "steps the cursor back one, to slot 1.");
    EXPECT_EQ(English(Verdict(question.asked, 2)), "Right.");
    EXPECT_EQ(English(Verdict(question.asked, 1)), "Not quite: the answer is 3) slot 1.");
    // before: a b c d e, cursor on e
    ASSERT_TRUE(EnglishStepQuestion(StepOn(AskedCall::LNext, ListOf(5, 4)), &question));
    EXPECT_EQ(question.choices,
              (std::vector<std::string>{"nothing: it returns 0", "(1,2)", "(5,6)"}));
    EXPECT_EQ(question.answer, 0);
    EXPECT_EQ(
        question.reason,
        "No element follows slot 4, the last, so LNext returns 0 and the cursor stays there.");
    ASSERT_TRUE(
        EnglishStepQuestion(StepOn(AskedCall::LInSert, ListOf(LIST_CAPACITY, 3)), &question));
    EXPECT_EQ(question.text, "Predict: which slot will LInSert put (7,7) in?");
    EXPECT_EQ(question.choices,
              (std::vector<std::string>{"slot 100", "none: the list is full", "slot 99"}));
    EXPECT_EQ(question.answer, 1);
}

// The choices come in slot order, turned by the list's state, so that the
// right one's place changes as a list is filled, walked and emptied: over
// lists of 0 to 29 elements, every place holds the right answer of some
// question, and no place holds it more than half the time.
TEST(QuestionsOfListStates, PutTheRightChoiceInPlacesThatCannotBeGuessed)
{
    const CaughtStdout caught;
    std::vector<int32_t> right_at(4, 0);
    int32_t asked = 0;
    for (int32_t count = 0; count < 30; count++) {
        for (const auto& [call, cursor] :
             {std::pair{AskedCall::LInSert, -1}, std::pair{AskedCall::LNext, count - 2},
              std::pair{AskedCall::LRemove, count - 1}}) {
            EnglishQuestion question;
            if (cursor >= -1 &&
                EnglishStepQuestion(StepOn(call, ListOf(count, cursor)), &question)) {
                right_at[static_cast<size_t>(question.answer)]++;
                asked++;
            }
        }
    }
    EXPECT_GT(asked, 50);
    for (size_t place = 0; place < right_at.size(); place++) {
        EXPECT_GT(right_at[place], 0) << "place " << place + 1;
        EXPECT_LE(2 * right_at[place], asked) << "place " << place + 1;
    }
}

TEST(QuestionsOfListStates, AskNothingWhereTheAnswerCannotBeKnown)
{
    const CaughtStdout caught;
    EnglishQuestion question;
    ListState invalid = ListOf(3, 7);
    invalid.invalid = true;
    for (const AskedCall call : kCalls) {
        EXPECT_FALSE(EnglishStepQuestion(StepOn(call, invalid), &question));
    }
    ListState unreadable = ListOf(3, 0);
    unreadable.unreadable_at[1] = true;
    EXPECT_FALSE(EnglishStepQuestion(StepOn(AskedCall::LNext, unreadable), &question));
    EXPECT_FALSE(EnglishStepQuestion(StepOn(AskedCall::LFirst, unreadable), &question));
    // The slots a removal or an append can leave are known all the same.
    EXPECT_TRUE(EnglishStepQuestion(StepOn(AskedCall::LRemove, unreadable), &question));
    EXPECT_TRUE(EnglishStepQuestion(StepOn(AskedCall::LInSert, unreadable), &question));
    EXPECT_FALSE(EnglishStepQuestion(Step{}, &question));
}

TEST(PredictionScore, CountsTheRightAnswersAndNamesTheKindsMissedAtTheirSteps)
{
    PredictionScore score;
    EXPECT_EQ(English(ScoreLine(score)), "Predictions: none answered.");
    EXPECT_EQ(English(MissedLine(score)), "");
    ScoreAnswer(&score, QuestionKind::InsertSlot, 2, true);
    ScoreAnswer(&score, QuestionKind::CursorAfterRemove, 5, false);
    ScoreAnswer(&score, QuestionKind::Delivers, 7, false);
    ScoreAnswer(&score, QuestionKind::Delivers, 9, true);
    ScoreAnswer(&score, QuestionKind::Delivers, 12, false);
    ScoreAnswer(&score, QuestionKind::CursorAfterRemove, 14, false);
    ScoreAnswer(&score, QuestionKind::CursorAfterRemove, 20, false);
    EXPECT_EQ(English(ScoreLine(score)), "Predictions: 2 of 7 right.");
    EXPECT_EQ(English(MissedLine(score)),
              "Missed: what LFirst or LNext delivers, at steps 7 and 12; where "
              "the cursor is after LRemove, at steps 5, 14 and 20.");
}

// What a question is about: the step, its list by the name its call gave
// it, and where the call was made, as far as the step knows them.
TEST(QuestionPlace, NamesTheStepTheListAndTheLineOfTheCall)
{
    Step replayed;
    replayed.site = {"examples/list.c", 17, "main", "    LInSert(&to, &p);"};
    replayed.list = 2;
    replayed.list_name = "to";
    Step demo;
    demo.site = {"demo_run.cpp", 45, "", "calls->LInSert(list, point);"};
    Step command;
    struct Case {
        const char* what;
        const Step* step;
        int32_t number;
        const char* place;
    };
    for (const Case& test : {
             Case{"a replay's step", &replayed, 7,
                  "Step 7, on the list 'to' (list 2), at examples/list.c:17:"},
             Case{"the demo's step", &demo, 12, "Step 12, on the list, at demo_run.cpp:45:"},
             Case{"a command's step", &command, 3, "Step 3, on the list:"},
             Case{"a step of no number", &demo, 0, "On the list, at demo_run.cpp:45:"},
             Case{"a command's step of no number", &command, 0, "On the list:"},
         }) {
        EXPECT_EQ(English(QuestionPlace(*test.step, test.number)), test.place) << test.what;
    }
}

TEST(PredictionScore, NamesEachKindAsThePageDoes)
{
    for (const QuestionKind kind :
         {QuestionKind::Delivers, QuestionKind::CursorAfterRemove, QuestionKind::InsertSlot}) {
        QuestionKind read{};
        ASSERT_TRUE(KindFromName(KindName(kind), &read));
        EXPECT_EQ(read, kind);
    }
    EXPECT_EQ(KindName(QuestionKind::Delivers), "deliver");
    EXPECT_EQ(KindName(QuestionKind::CursorAfterRemove), "cursor-after-remove");
    EXPECT_EQ(KindName(QuestionKind::InsertSlot), "insert-slot");
    QuestionKind unchanged = QuestionKind::InsertSlot;
    EXPECT_FALSE(KindFromName("slot", &unchanged));
    EXPECT_EQ(unchanged, QuestionKind::InsertSlot);
}

}  // namespace
