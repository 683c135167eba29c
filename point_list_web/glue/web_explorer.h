// The web page's C interface to the explorer's core. The page has one
// explorer, made on first use; each line the page runs replaces the steps of
// the line before, and every returned pointer stays valid until the next line.
//
// A step is JSON: {"calls": [...], "sentence": "...", "count": N, "cursor": C,
// "points": [[x, y] or null, ...], "appendedFrom": A, "movedFrom": M, "cursorBefore": B,
// "site": {"file": "demo_run.cpp", "line": L, "function": "", "text": "..."}}
// (the core's Step; a site's line is 0 when the step has none), whose strings
// carry one character for each byte, the calls' code page 949 texts included,
// and its output is the bytes the library wrote to stdout during the step,
// code page 949 as written.
#ifndef WEB_EXPLORER_H
#define WEB_EXPLORER_H

#include <cstdint>

extern "C" {

// Applies one line, as the terminal program would, and returns its outcome:
// 0 blank, 1 done, 2 refused, 3 help, 4 quit (LineOutcome).
int32_t web_run_line(const char* line);

// Why the latest line was refused; "" when it was not.
const char* web_refusal();

// The list as it stands, as a step's JSON with no calls, no sentence and no
// marks; the page draws it before the first line.
const char* web_list_json();

// How many steps the latest line made, and each one's JSON and output;
// "" and no bytes for an index out of range.
int32_t web_step_count();
const char* web_step_json(int32_t index);
const uint8_t* web_step_output(int32_t index);
int32_t web_step_output_size(int32_t index);

// What is wrong with one argument of a command, typed in a field of its own;
// "" when the core takes it (CheckArgument).
const char* web_check_argument(const char* command, int32_t index, const char* word);

// Takes bytes written to stdout; the runtime's write to stdout calls it, so
// that the bytes reach the step being recorded as they are.
void web_capture_stdout(const uint8_t* bytes, int32_t size);
}

#endif
