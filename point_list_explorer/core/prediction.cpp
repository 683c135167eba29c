#include "prediction.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "narrate.h"

namespace {

constexpr size_t kMostChoices = 4;

// KindFromName and MissedLine both walk this array, so a kind left out of it could not be looked
// up by name, and its misses would not be listed. Its order is the order of the kinds in
// MissedLine.
constexpr std::array<QuestionKind, 3> kKinds = {
    QuestionKind::Delivers, QuestionKind::CursorAfterRemove, QuestionKind::InsertSlot};

// Where a choice that names no slot goes: after every slot.
constexpr int32_t kAfterTheSlots = LIST_CAPACITY + 1;

// These stay in English here and go through Tr where the choice is added, so they come out in the
// user's language.
constexpr const char* kNothing = N_("nothing: it returns 0");
constexpr const char* kFull = N_("none: the list is full");

// A choice, with the slot it is ordered by, and its English, which tells
// it from the others.
struct Choice {
    int32_t order;
    Phrase words;
    std::string english;
};

// The right choice first, then the wrong ones, most telling first.
struct Choices {
    std::vector<Choice> list;

    void Add(int32_t order, Phrase words)
    {
        std::string english = Say(words, kEnglish);
        const bool known = std::any_of(list.begin(), list.end(), [&](const Choice& choice) {
            return choice.english == english;
        });
        if (!known && list.size() < kMostChoices) {
            list.push_back({order, std::move(words), std::move(english)});
        }
    }
};

Phrase Slot(int32_t slot)
{
    return Words(N_("slot %1$s"), {Number(slot)});
}

// A slot's point as a choice; one whose point cannot be read makes none.
bool AddPoint(const ListState& before, int32_t slot, Choices* choices)
{
    if (before.unreadable_at[slot]) {
        return false;
    }
    choices->Add(slot, AsIs(SlotText(before, slot)));
    return true;
}

// What LFirst or LNext delivers: the right point, or nothing; then the
// point under the cursor, the one after the right one, or nothing.
bool DeliveryChoices(AskedCall call, const ListState& before, Choices* choices)
{
    const int32_t count = before.count;
    const int32_t cursor = before.cursor;
    const int32_t right = call == AskedCall::LFirst ? 0 : cursor + 1;
    std::vector<int32_t> wrong;
    if (right < count) {
        wrong = {cursor, right + 1};
    } else {
        wrong = {cursor, 0};  // the walk does not move on, nor start over
    }
    bool readable = right >= count || AddPoint(before, right, choices);
    if (right >= count) {
        choices->Add(kAfterTheSlots, Words(kNothing));
    }
    for (const int32_t slot : wrong) {
        if (slot >= 0 && slot < count && slot != right) {
            readable = AddPoint(before, slot, choices) && readable;
        }
    }
    if (right < count) {
        choices->Add(kAfterTheSlots, Words(kNothing));
    }
    return readable;
}

Phrase DeliveryReason(AskedCall call, const ListState& before)
{
    if (call == AskedCall::LFirst) {
        return Words(N_("LFirst moves the cursor to slot 0, wherever it was, and delivers the "
                        "element there."));
    }
    if (before.cursor + 1 < before.count) {
        return Words(
            N_("LNext moves the cursor on one, from %1$s to %2$s, and delivers the element there."),
            {CursorPlace(before.cursor), Slot(before.cursor + 1)});
    }
    return Words(
        N_("No element follows %1$s, the last, so LNext returns 0 and the cursor stays there."),
        {Slot(before.cursor)});
}

// Where LRemove leaves the cursor: one slot back, or where it is when it is
// on no element; then where it was, the start, the next slot, two back.
void RemovalChoices(const ListState& before, Choices* choices)
{
    const int32_t cursor = before.cursor;
    if (cursor < 0) {
        choices->Add(-1, CursorPlace(-1));
        choices->Add(0, Slot(0));
        return;
    }
    // With the cursor on 0 this is already -1, and Add drops the repeat two lines below. With the
    // cursor on 2 of 4 elements, slots 1, 2, the start and slot 3 fill the four places, so slot 0
    // is left out.
    choices->Add(cursor - 1, CursorPlace(cursor - 1));
    choices->Add(cursor, Slot(cursor));
    choices->Add(-1, CursorPlace(-1));
    if (cursor + 1 < before.count) {
        choices->Add(cursor + 1, Slot(cursor + 1));
    }
    if (cursor >= 2) {
        choices->Add(cursor - 2, Slot(cursor - 2));
    }
}

Phrase RemovalReason(const ListState& before)
{
    if (before.cursor < 0) {
        return Words(N_("The cursor is at %1$s, on no element, so LRemove removes nothing "
                        "and the cursor stays there."),
                     {CursorPlace(-1)});
    }
    return Words(N_("LRemove takes out the element under the cursor, in %1$s, and steps "
                    "the cursor back one, to %2$s."),
                 {Slot(before.cursor), CursorPlace(before.cursor - 1)});
}

// Which slot LInSert fills: the first free one, or none on a full list;
// then the last element's slot, or the one after the first free one, the
// one after the cursor, and none on the list of 99.
void InsertChoices(const ListState& before, Choices* choices)
{
    const int32_t count = before.count;
    if (count >= LIST_CAPACITY) {
        choices->Add(kAfterTheSlots, Words(kFull));
        choices->Add(LIST_CAPACITY, Slot(LIST_CAPACITY));
        choices->Add(LIST_CAPACITY - 1, Slot(LIST_CAPACITY - 1));
        return;
    }
    choices->Add(count, Slot(count));
    const int32_t off_by_one = count > 0 ? count - 1 : 1;
    choices->Add(off_by_one, Slot(off_by_one));
    if (before.cursor + 1 < count) {
        choices->Add(before.cursor + 1, Slot(before.cursor + 1));
    }
    if (count == LIST_CAPACITY - 1) {
        choices->Add(kAfterTheSlots, Words(kFull));
    }
}

Phrase InsertReason(const ListState& before)
{
    if (before.count >= LIST_CAPACITY) {
        return Words(N_("The list already holds 100 elements, so LInSert stores nothing and "
                        "writes the full-list line."));
    }
    const int32_t count = before.count;
    return Words(count == 1 ? N_("LInSert appends after the last element, wherever the "
                                 "cursor is: the list holds %1$s element, so %2$s.")
                            : N_("LInSert appends after the last element, wherever the "
                                 "cursor is: the list holds %1$s elements, so %2$s."),
                 {Number(count), Slot(count)});
}

std::string_view CallName(AskedCall call)
{
    // None would fall to the default too, but StepQuestion turns it away before asking for a name.
    switch (call) {
    case AskedCall::LFirst:
        return "LFirst";
    case AskedCall::LNext:
        return "LNext";
    case AskedCall::LRemove:
        return "LRemove";
    default:
        return "LInSert";
    }
}

// The kinds as the list of those missed names them.
const char* KindWords(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Delivers:
        return N_("what LFirst or LNext delivers");
    case QuestionKind::CursorAfterRemove:
        return N_("where the cursor is after LRemove");
    default:
        return N_("which slot LInSert fills");
    }
}

// "step 3", "steps 3 and 9", "steps 3, 9 and 12": the steps but the last
// listed with commas, then the last.
Phrase StepsText(const std::vector<int32_t>& steps)
{
    if (steps.size() == 1) {
        return Words(N_("step %1$s"), {Number(steps[0])});
    }
    std::string listed;
    for (size_t index = 0; index + 1 < steps.size(); index++) {
        listed += (index == 0 ? "" : ", ") + std::to_string(steps[index]);
    }
    return Words(N_("steps %1$s and %2$s"), {AsIs(listed), Number(steps.back())});
}

// Turns the choices, in slot order, so that the right one stands in a
// place that changes from one list state to the next, by a hash of the
// state and the call: the slot order alone would put it at one end or at
// one place next to it, and a learner could answer by place. Can't fail.
void TurnChoices(const ListState& before, AskedCall call, Choices* choices)
{
    // FNV-1a over the three values, then MurmurHash3's finishing mix, so
    // that the hash's remainder by a count as small as 2 spreads too.
    constexpr uint32_t kFnvOffset = 2166136261U;
    constexpr uint32_t kFnvPrime = 16777619U;
    constexpr uint32_t kMixFirst = 0x85EBCA6BU;
    constexpr uint32_t kMixSecond = 0xC2B2AE35U;
    constexpr uint32_t kHalf = 16U;
    constexpr uint32_t kMixShift = 13U;
    const std::array<int32_t, 3> values{before.count, before.cursor, static_cast<int32_t>(call)};
    uint32_t hash =
        std::accumulate(values.begin(), values.end(), kFnvOffset, [](uint32_t sum, int32_t value) {
            return (sum ^ static_cast<uint32_t>(value)) * kFnvPrime;
        });
    hash = (hash ^ (hash >> kHalf)) * kMixFirst;
    hash = (hash ^ (hash >> kMixShift)) * kMixSecond;
    hash ^= hash >> kHalf;
    const auto turn = static_cast<std::ptrdiff_t>(hash % choices->list.size());
    std::rotate(choices->list.begin(), choices->list.begin() + turn, choices->list.end());
}

}  // namespace

void NoteAskedCall(Step* step, AskedCall call, const ListState& before, Phrase inserted)
{
    step->asked_call = call;
    step->before = before;
    step->inserted = std::move(inserted);
}

bool StepQuestion(const Step& step, Question* question)
{
    const ListState& before = step.before;
    const AskedCall call = step.asked_call;
    if (call == AskedCall::None || before.invalid) {
        return false;
    }
    Choices choices;
    const Phrase name = AsIs(std::string(CallName(call)));
    if (call == AskedCall::LFirst || call == AskedCall::LNext) {
        if (!DeliveryChoices(call, before, &choices)) {
            return false;
        }
        question->kind = QuestionKind::Delivers;
        question->text = Words(N_("Predict: what will %1$s deliver?"), {name});
        question->reason = DeliveryReason(call, before);
    } else if (call == AskedCall::LRemove) {
        RemovalChoices(before, &choices);
        question->kind = QuestionKind::CursorAfterRemove;
        question->text = Words(N_("Predict: where will the cursor be after LRemove?"));
        question->reason = RemovalReason(before);
    } else {
        InsertChoices(before, &choices);
        question->kind = QuestionKind::InsertSlot;
        question->text =
            Words(N_("Predict: which slot will LInSert put %1$s in?"), {step.inserted});
        question->reason = InsertReason(before);
    }
    if (choices.list.size() < 2) {
        return false;
    }
    const std::string right = choices.list.front().english;
    std::stable_sort(
        choices.list.begin(), choices.list.end(),
        [](const Choice& first, const Choice& second) { return first.order < second.order; });
    TurnChoices(before, call, &choices);
    question->choices.clear();
    for (const Choice& choice : choices.list) {
        if (choice.english == right) {
            question->answer = static_cast<int32_t>(question->choices.size());
        }
        question->choices.push_back(choice.words);
    }
    return true;
}

Phrase QuestionPlace(const Step& step, int32_t number)
{
    const Phrase list = ListLabel(step.list, step.list_name);
    const Phrase step_number = Number(number);
    if (step.site.line == 0) {
        return number > 0 ? Words(N_("Step %1$s, on %2$s:"), {step_number, list})
                          : Words(N_("On %1$s:"), {list});
    }
    const Phrase site = AsIs(step.site.file + ":" + std::to_string(step.site.line));
    return number > 0 ? Words(N_("Step %1$s, on %2$s, at %3$s:"), {step_number, list, site})
                      : Words(N_("On %1$s, at %2$s:"), {list, site});
}

std::string_view KindName(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Delivers:
        return "deliver";
    case QuestionKind::CursorAfterRemove:
        return "cursor-after-remove";
    default:
        return "insert-slot";
    }
}

bool KindFromName(std::string_view name, QuestionKind* kind)
{
    // Searches by KindName, so the two directions can't disagree. On an unknown name, kind is left
    // as it was.
    const auto* const named = std::find_if(
        kKinds.begin(), kKinds.end(), [&](QuestionKind each) { return KindName(each) == name; });
    if (named == kKinds.end()) {
        return false;
    }
    *kind = *named;
    return true;
}

Phrase WrongVerdict(const Question& question)
{
    return Words(
        N_("Not quite: the answer is %1$s) %2$s."),
        {Number(question.answer + 1), question.choices[static_cast<size_t>(question.answer)]});
}

Phrase Verdict(const Question& question, int32_t chosen)
{
    return chosen == question.answer ? Words(kRightVerdict) : WrongVerdict(question);
}

void ScoreAnswer(PredictionScore* score, QuestionKind kind, int32_t step, bool right)
{
    // Keeps answered equal to right plus the size of missed, as long as the score is changed here
    // alone.
    score->answered++;
    if (right) {
        score->right++;
    } else {
        score->missed.push_back({kind, step});
    }
}

bool QuestionToAsk(const PredictionRound& round, const Step& step, int32_t number,
                   Question* question)
{
    return round.chosen.count(number) == 0 && StepQuestion(step, question);
}

Phrase Answer(PredictionRound* round, const Question& question, int32_t number, int32_t chosen)
{
    round->chosen[number] = chosen;
    ScoreAnswer(&round->score, question.kind, number, chosen == question.answer);
    return Verdict(question, chosen);
}

int32_t ChosenBefore(const PredictionRound& round, int32_t number)
{
    const auto found = round.chosen.find(number);
    return found == round.chosen.end() ? -1 : found->second;
}

void StartRunOfSteps(PredictionRound* round)
{
    round->chosen.clear();
}

Phrase ScoreLine(const PredictionScore& score)
{
    if (score.answered == 0) {
        return Words(N_("Predictions: none answered."));
    }
    return Words(N_("Predictions: %1$s of %2$s right."),
                 {Number(score.right), Number(score.answered)});
}

Phrase MissedLine(const PredictionScore& score)
{
    std::vector<Phrase> kinds;
    for (const QuestionKind kind : kKinds) {
        std::vector<int32_t> steps;
        for (const MissedQuestion& missed : score.missed) {
            if (missed.kind == kind) {
                steps.push_back(missed.step);
            }
        }
        if (!steps.empty()) {
            kinds.push_back(Words(N_("%1$s, at %2$s"), {Words(KindWords(kind)), StepsText(steps)}));
        }
    }
    return kinds.empty() ? AsIs("") : Words(N_("Missed: %1$s."), {Joined(std::move(kinds), "; ")});
}
