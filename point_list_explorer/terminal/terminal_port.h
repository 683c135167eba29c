// The terminal's side of the core's port to the library (step.h): what the
// library wrote, caught off stdout when steps are shown, and the demo's code
// page 949 texts read for the calls that show them, as the output takes them.
#ifndef EXPLORER_TERMINAL_PORT_H
#define EXPLORER_TERMINAL_PORT_H

#include <cstdio>

#include "cp949_text.h"
#include "stdout_catch.h"
#include "step.h"

struct TerminalPort {
    StdoutCatch caught;
    Cp949Converter to_utf8;
    bool reading = false;  // to_utf8 is open
};

// Catches stdout when asked (catch_stdout), before anything is written to
// it, and opens the reading of code page 949; either may not be had, and
// then stdout stays as it is, or the bytes are escaped. Can't fail.
void OpenTerminalPort(TerminalPort* port, bool catch_stdout);

// The port as the core takes it: the demo's texts read as UTF-8, or kept in
// code page 949 on Windows when the output is a file or a pipe, which takes
// the library's bytes as they are. Can't fail.
LibraryPort PortOf(TerminalPort* port);

// Where the explorer's own output goes: the real output. Can't fail.
FILE* RealOutput(const TerminalPort& port);

// Puts stdout back and closes the reading. Returns false, with errno set to
// why if known, when stdout could not be put back or a write to it failed.
bool CloseTerminalPort(TerminalPort* port);

#endif
