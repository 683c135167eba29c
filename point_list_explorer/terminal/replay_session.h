// The terminal's replay of a trace: each record shown as a step, the way the
// explorer shows its commands, with the line of source that made the call.
// Piped, it writes every step as it reads them, holding one record at a
// time. On a terminal it waits after each step: Enter for the next, b for
// the one before, a step number to go there, q for the rest without waiting.
#ifndef EXPLORER_REPLAY_SESSION_H
#define EXPLORER_REPLAY_SESSION_H

#include "line_reader.h"
#include "output_writer.h"
#include "prediction_prompt.h"
#include "step.h"

struct ReplayOptions {
    const char* trace = nullptr;  // the trace's path, as given
    bool quiet = false;           // write only what the library wrote in the traced run
    bool colour = false;
    LineReader* keys = nullptr;      // the terminal's replies between steps; null: do not wait
    OutputWriter* output = nullptr;  // where the steps go
    LibraryPort port;                // what the library writes comes through
    // Asks before each step first shown; null: asks nothing.
    PredictionPrompt* predictions = nullptr;
};

// Replays the trace and returns the exit status: 0 for a whole trace, 1
// after the steps before a bad record, 2 when the file is not a trace or
// cannot be read. What is wrong goes to stderr as
// "point_list_explorer: TRACE: line N: <what is wrong>".
int RunReplay(const ReplayOptions& options);

#endif
