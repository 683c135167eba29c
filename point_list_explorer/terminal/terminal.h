// Whether the explorer's streams are a terminal, and whether it may colour.
#ifndef EXPLORER_TERMINAL_H
#define EXPLORER_TERMINAL_H

#include <cstdio>

// A terminal (a console on Windows), not a file, a pipe or a device.
bool IsTerminal(FILE* stream);

// Colour only on a terminal that shows ANSI colours, and never when NO_COLOR
// is set; on Windows this turns the console's ANSI handling on.
bool UseColour(FILE* out);

#endif
