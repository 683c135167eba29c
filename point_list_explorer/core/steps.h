// Building the steps that the core reports: each starts from the list as it
// stands and ends with the list's state after the calls it records.
#ifndef EXPLORER_STEPS_H
#define EXPLORER_STEPS_H

#include <string>

#include "explorer.h"

// A step with no calls yet, the cursor as it stands noted for the marks.
Step BeginStep(const List* list);

// Records the list's state after the step, shortens a long list of calls and
// hands the step to the explorer's hook.
void FinishStep(Explorer* explorer, Step* step);

// Notes that slots from before_count up were appended, if any were.
void MarkAppended(Step* step, int32_t before_count, int32_t after_count);

// Frees the points the list refers to and empties it with ListInit, noting
// the calls in step. Returns how many points were freed. Can't fail.
int32_t ReleaseAndInit(List* list, Step* step);

#endif
