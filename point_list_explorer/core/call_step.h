// The one maker of a step's account of a library call: from the call as it
// was observed, the text of the call with its result, the sentence of what
// it did, the marks of what it changed, and what a question before it
// needs. The explorer's commands, the demo's steps and a replay's steps are
// all made by it; each adds what is its own (the explorer's other calls, a
// replay's notes and place).
#ifndef EXPLORER_CALL_STEP_H
#define EXPLORER_CALL_STEP_H

#include "observed_call.h"
#include "step.h"

// The call's text with its result, from its arguments' texts:
// "LFirst(&list, &point) -> 1, point = (1,2)". Can't fail.
std::string ObservedCallText(const ObservedCall& call);

// Adds the call's text to the step's calls and sets its sentence, its marks
// (slots appended, slots moved down by a removal, the cursor before; on a
// list that is not valid, none) and the call it may ask about. Can't fail.
void AddCallToStep(const ObservedCall& call, Step* step);

#endif
