// Reads the explorer's input one line at a time: from a file or a pipe with
// its length bounded, or from a terminal with a prompt, line editing and
// history where libedit is available.
#ifndef EXPLORER_LINE_READER_H
#define EXPLORER_LINE_READER_H

#include <cstdio>
#include <string>

struct LineReader {
    FILE* input;
    FILE* output;      // where prompts and line editing write
    bool interactive;  // a terminal: prompt, editing and history
};

// Reads the next line, without its newline (nor, from a terminal, a CR
// before it), into line; returns false at the end of input. A line longer
// than the core accepts is cut short, but still longer than it accepts, so
// that the core refuses it.
bool ReadLine(LineReader* reader, const char* prompt, std::string* line);

#endif
