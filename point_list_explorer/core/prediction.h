// Questions asked before a step: what its LFirst or LNext will deliver,
// where LRemove will leave the cursor, which slot LInSert will fill. Each
// comes from the list as the call found it, by the rules the narration
// states, with wrong choices made of the mistakes learners make: the element
// under the cursor instead of the next one, a cursor that does not step
// back, a slot off by one, a full list forgotten. Both front ends ask them
// and keep the score the same way.
#ifndef EXPLORER_PREDICTION_H
#define EXPLORER_PREDICTION_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "step.h"
#include "translation.h"

enum class QuestionKind : uint8_t { Delivers, CursorAfterRemove, InsertSlot };

struct Question {
    QuestionKind kind = QuestionKind::Delivers;
    std::string text;  // "Predict: what will LNext deliver?"
    std::vector<std::string> choices;
    int32_t answer = 0;  // the right choice's index
    std::string reason;  // why it is right, in the narration's words
};

// Notes on the step what its question needs: the call, the list before it
// and, for LInSert, its point as a sentence names it. Can't fail.
void NoteAskedCall(Step* step, AskedCall call, const ListState& before, std::string inserted = "");

// The question to ask before the step: 2 to 4 distinct choices, exactly one
// right, ordered by slot. Returns false, asking nothing, for a step of no
// asked call, on a list that is not valid, when a point the choices would
// name cannot be read, or when no wrong choice can be had.
bool StepQuestion(const Step& step, Question* question);

// "deliver", "cursor-after-remove", "insert-slot": the kind as the page
// names it; and back. KindFromName returns false for another name.
std::string_view KindName(QuestionKind kind);
bool KindFromName(std::string_view name, QuestionKind* kind);

// The verdict on a right answer, and on a wrong one: "Not quite: the
// answer is 2) slot 1.", in English; Tr gives the right one in the user's
// language, and Verdict gives the one for the index chosen in it.
constexpr const char* kRightVerdict = N_("Right.");
std::string WrongVerdict(const Question& question);
std::string Verdict(const Question& question, int32_t chosen);

// The answers given so far, and the kinds and steps of those missed.
struct MissedQuestion {
    QuestionKind kind;
    int32_t step;
};

struct PredictionScore {
    int32_t right = 0;
    int32_t answered = 0;
    std::vector<MissedQuestion> missed;
};

// Counts one answer to a question asked before step. Can't fail.
void ScoreAnswer(PredictionScore* score, QuestionKind kind, int32_t step, bool right);

// "Predictions: 3 of 4 right."
std::string ScoreLine(const PredictionScore& score);

// "" when none was missed; else the kinds missed, each with its steps:
// "Missed: what LFirst or LNext delivers, at steps 3 and 9; which slot
// LInSert fills, at step 12."
std::string MissedLine(const PredictionScore& score);

#endif
