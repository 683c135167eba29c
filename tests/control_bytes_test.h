// The replay's and the commands' texts from outside, shown to a terminal
// with their controls as escapes, in the language the locale chooses.
#ifndef CONTROL_BYTES_TEST_H
#define CONTROL_BYTES_TEST_H

// Runs the explorer on a table of traces, commands and options that hold
// controls, each expecting what it writes in Korean, or in English, with no
// control among its bytes on stdout or stderr.
void ExpectOnlyEscapesReachTheTerminal(bool korean);

#endif
