// The terminal's replay of a trace: each record shown as a step, the way the
// explorer shows its commands, with the line of source that made the call.
// Piped, it writes every step as it reads them, holding one record at a
// time. On a terminal it waits after each step: Enter for the next, b for
// the one before, a step number to go there, q for the rest without waiting.
// Of a program that the explorer ran (--run), what the program wrote to its
// standard output comes between the steps, after the step it followed, and
// the last step says how the program ended.
#ifndef EXPLORER_REPLAY_SESSION_H
#define EXPLORER_REPLAY_SESSION_H

#include <string>

#include "line_reader.h"
#include "output_writer.h"
#include "prediction_prompt.h"
#include "program_end.h"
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
    // A program the explorer ran: the trace as messages name it, the file
    // of what it wrote to standard output (null: none), and how it ended.
    std::string name;  // "": the trace's path
    const char* program_output = nullptr;
    ProgramEnd program_end;
};

// Replays the trace and returns the exit status: 0 for a whole trace, 1
// after the steps before a bad record, 2 when the file is not a trace or
// cannot be read. What is wrong goes to stderr as
// "point_list_explorer: TRACE: line N: <what is wrong>". The trace of a
// program that the explorer ran, empty when it made no traced call, shows
// its output and how it ended, and says on stderr that no call was traced.
int RunReplay(const ReplayOptions& options);

#endif
