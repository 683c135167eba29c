// The terminal's text of one step: where its call was made, with that line
// of source; what a learner must hear first; the calls with their results;
// the picture of the list, or a point operation's points; and the sentence.
#ifndef EXPLORER_STEP_VIEW_H
#define EXPLORER_STEP_VIEW_H

#include <string>

#include "explorer.h"

constexpr size_t kSentenceWidth = 78;

// Lines ending in newlines; with colour, ANSI escapes highlight the marks.
std::string StepText(const Step& step, bool colour);

#endif
