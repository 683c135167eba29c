// Whether the explorer's streams are a terminal, and whether it may colour.
#ifndef EXPLORER_TERMINAL_H
#define EXPLORER_TERMINAL_H

#include <cstddef>
#include <cstdio>

// A terminal (a console on Windows), not a file, a pipe or a device.
bool IsTerminal(FILE* stream);

// Colour only on a terminal that shows ANSI colours, and never when NO_COLOR
// is set; on Windows this turns the console's ANSI handling on.
bool UseColour(FILE* out);

// The columns of the terminal (the console's window) the stream writes to;
// 0 when it is not one, or when they cannot be known.
size_t TerminalColumns(FILE* stream);

#endif
