// The explorer's demo command: the demo's own run, with each of its calls
// reported as a step of its own.
#ifndef EXPLORER_DEMO_TOUR_H
#define EXPLORER_DEMO_TOUR_H

#include "command.h"
#include "point_list.h"
#include "step.h"

// Takes the target from the command or draws it as the demo does, then runs
// the demo on the list, whose ListInit frees the current points first, and
// hands each step to the sink, marked with the line of demo_run.cpp that made
// its call. The demo's points stay in the list. Returns false when memory ran
// out.
bool TourDemo(List* list, const StepSink* sink, const Command& command);

#endif
