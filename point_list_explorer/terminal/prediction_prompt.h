// The terminal's questions with --predict: before a step whose call can be
// predicted, the list as it stands (unless the step before just showed it),
// the question and its choices, one a line as "  1) TEXT"; then one line
// read, the number of a choice, asked again after
// "(answer with a number from 1 to N)" until it is one; then the verdict
// and the reason, which open the step. At the end, the score.
#ifndef EXPLORER_PREDICTION_PROMPT_H
#define EXPLORER_PREDICTION_PROMPT_H

#include <cstdint>
#include <string>

#include "line_reader.h"
#include "output_writer.h"
#include "prediction.h"
#include "step.h"

struct PredictionPrompt {
    LineReader* answers = nullptr;  // where the answers are read, one a line
    OutputWriter* output = nullptr;
    bool colour = false;
    PredictionRound round;
    int32_t steps = 0;       // the steps met, which number the steps of no number of their own
    long lines_read = 0;     // the answers' lines, bad ones included
    bool ended = false;      // the input ended while a question waited, or the replay's q asked
                             // for the rest: nothing more is asked
    bool paused = false;     // a demo's q asked for the rest: its steps are not asked
    std::string last_shown;  // which list the latest step showed, and its unmarked picture
};

// Before the step is first shown: counts it and asks its question, if it
// has one and asking has not ended nor paused, and writes the verdict and
// the reason. Returns false
// when the input ends while the question waits.
bool AskBeforeStep(PredictionPrompt* prompt, const Step& step);

// Writes the score, and the kinds missed at which steps.
void WriteScore(PredictionPrompt* prompt);

#endif
