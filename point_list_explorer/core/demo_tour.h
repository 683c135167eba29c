// The explorer's demo command: the demo's own run, with each of its calls
// reported as a step of its own.
#ifndef EXPLORER_DEMO_TOUR_H
#define EXPLORER_DEMO_TOUR_H

#include "command.h"
#include "explorer.h"

// Frees the current points, empties the list, takes the target from the
// command or draws it as the demo does, and runs the demo on the list. The
// demo's points stay in the list. Returns false when memory ran out.
bool TourDemo(Explorer* explorer, const Command& command);

#endif
