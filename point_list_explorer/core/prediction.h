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
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "phrase.h"
#include "step.h"

enum class QuestionKind : uint8_t { Delivers, CursorAfterRemove, InsertSlot };

struct Question {
    QuestionKind kind = QuestionKind::Delivers;
    Phrase text;  // "Predict: what will LNext deliver?"
    std::vector<Phrase> choices;
    int32_t answer = 0;  // the right choice's index
    Phrase reason;       // why it is right, in the narration's words
};

// Notes on the step what its question needs: the call, the list before it
// and, for LInSert, its point as a sentence names it. Can't fail.
void NoteAskedCall(Step* step, AskedCall call, const ListState& before, Phrase inserted = {});

// The question to ask before the step: 2 to 4 distinct choices, exactly one
// right, in slot order turned by the list's state, so that the right one's
// place cannot be guessed. Returns false, asking nothing, for a step of no
// asked call, on a list that is not valid, when a point the choices would
// name cannot be read, or when no wrong choice can be had.
bool StepQuestion(const Step& step, Question* question);

// What a question before the step is about, said above it: the step by its
// number (0: none), the list by its name, and where its call was made:
// "Step 3, on the list 'to' (list 2), at list.c:17:"; a front end shows the
// line of source under it. Can't fail.
Phrase QuestionPlace(const Step& step, int32_t number);

// "deliver", "cursor-after-remove", "insert-slot": the kind as the page
// names it; and back. KindFromName returns false for another name.
std::string_view KindName(QuestionKind kind);
bool KindFromName(std::string_view name, QuestionKind* kind);

// The verdict on a right answer, and on a wrong one: "Not quite: the
// answer is 2) slot 1."; Verdict gives the one for the index chosen.
constexpr const char* kRightVerdict = N_("Right.");
Phrase WrongVerdict(const Question& question);
Phrase Verdict(const Question& question, int32_t chosen);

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

// The predictions of a session, as both front ends ask them: the choice
// made before each step of the latest run of steps that was asked, by the
// step's number (a replay's seq, or the front end's count), and the score
// of every answer.
struct PredictionRound {
    PredictionScore score;
    std::map<int32_t, int32_t> chosen;
};

// The question to ask before step number: false when it has none or was
// asked already in this run of steps.
bool QuestionToAsk(const PredictionRound& round, const Step& step, int32_t number,
                   Question* question);

// Counts chosen, a choice's index, as the answer to the question asked
// before step number, and returns the verdict. Can't fail.
Phrase Answer(PredictionRound* round, const Question& question, int32_t number, int32_t chosen);

// The choice made before step number in this run of steps, or -1 when none
// was. Can't fail.
int32_t ChosenBefore(const PredictionRound& round, int32_t number);

// Starts a new run of steps, none of them asked; the score stays. Can't
// fail.
void StartRunOfSteps(PredictionRound* round);

// "Predictions: 3 of 4 right.", or, before any answer, "Predictions: none
// answered."
Phrase ScoreLine(const PredictionScore& score);

// Nothing when none was missed; else the kinds missed, each with its steps:
// "Missed: what LFirst or LNext delivers, at steps 3 and 9; which slot
// LInSert fills, at step 12."
Phrase MissedLine(const PredictionScore& score);

#endif
