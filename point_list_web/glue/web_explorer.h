// The web page's C interface to the explorer's core. The page has one
// explorer, made on first use, and replays one trace at a time while it
// shows another. Each line the page runs replaces the steps of the line
// before. A text returned stays valid until the next call that returns one;
// the other pointers until the next line, trace fed or trace shown. Every
// text is told in the language the page speaks when it is asked for
// (web_translations.h), so that a step asked for again after a switch comes
// in the other language.
//
// A step is JSON: {"calls": [...], "sentence": "...", "count": N, "cursor": C,
// "valid": V, "points": [[x, y] or null, ...], "appendedFrom": A, "movedFrom": M,
// "cursorBefore": B, "site": {"file": "demo_run.cpp", "line": L, "function": "",
// "text": "..."}, "number": S, "list": I, "listName": "...", "pointsText": "...",
// "notes": [...]} (the core's Step: valid is false for a list whose count or
// cursor is out of range, which has no points; a point is "unreadable" where
// a traced program's reference could not be read; a site's line is 0 when
// the step has none; number, list, listName, pointsText and notes are a
// replay's, 0 and "" otherwise); for a step that leaves out some of its
// calls, "leftOut": {"at": I, "text": "... 289 more calls ..."}, the line
// that stands for them, to go before the Ith of the calls shown; and, for a
// step with a question to ask before it, "question": {"kind": "deliver" |
// "cursor-after-remove" | "insert-slot", "place": "Step 3, on the list, at
// list.c:17:" (what it asks about: a replay's step by its seq, a line's by
// its place among the line's steps), "text": "Predict: ...", "choices":
// [...], "answer": I (0-based), "right": "Right.", "wrong": "Not quite:
// the answer is K) TEXT.", "reason": "...", "before": {"count": N,
// "cursor": C, "points": [...]}}, before the list as the call found it. Its
// strings carry one character for each byte of their UTF-8, a site's file
// name and text and a replay's calls as the traced program holds them;
// every text of the step but a site's file name, by which the page finds
// the file, has its controls shown as the terminal shows them
// (AppendPrintable), its tabs kept. Its
// output is the bytes the library wrote to stdout during the step, code
// page 949 as written.
//
// A trace is fed in pieces and replayed as it comes, each record checked and
// its place and output kept, but its step not made: once the trace is in
// and shown, each step is made again from its record's line when the page
// asks for it, the page keeping the trace's bytes and giving them back
// through web_read_trace.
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
const char* web_step_output(int32_t index);
int32_t web_step_output_size(int32_t index);

// What is wrong with one argument of a command, typed in a field of its own;
// "" when the core takes it (CheckArgument).
const char* web_check_argument(const char* command, int32_t index, const char* word);

// A line of source or a file's name that the page shows, size bytes, with
// its controls shown as the terminal shows them and its tabs kept, which lay
// out the page's code: valid until the next call. Can't fail.
const char* web_printable(const char* bytes, int32_t size);

// The text of src/demo_run.cpp, whose lines the demo's steps name, as the
// file holds it. Can't fail.
const char* web_demo_source();
int32_t web_demo_source_size();

// Starts replaying a trace from its first byte, forgetting any fed before
// but the one on show. Can't fail.
void web_trace_begin();

// Feeds the trace's next bytes and replays every record they complete.
// Returns 1, or 0 once the trace is found bad, after the records before the
// bad one: web_trace_error says why, and later bytes make no step.
int32_t web_trace_feed(const char* bytes, int32_t size);

// Says that the trace has ended and replays what is left, as
// web_trace_feed; returns 1 when the trace ended after a whole record.
int32_t web_trace_end();

// What is wrong with the trace being fed, "line N: ..." as the core says
// it; "" when nothing is.
const char* web_trace_error();

// How many steps the trace being fed has made so far. Can't fail.
int32_t web_trace_steps();

// Puts the trace fed on show, in place of the one before, and starts over
// with no trace being fed. Can't fail.
void web_trace_show();

// The JSON of step index of the trace on show, made again from the bytes of
// its record's line; "" for an index out of range, or when its bytes cannot
// be read back as they were.
const char* web_trace_step_json(int32_t index);

// What the library wrote during the steps of the trace on show, as one
// buffer: how many steps wrote something, the index of each in order, the
// end of each one's bytes in the buffer, which start at the end of the one
// before it (or at 0), and the buffer.
int32_t web_trace_output_count();
const int32_t* web_trace_output_steps();
const int32_t* web_trace_output_ends();
const uint8_t* web_trace_output();

// Puts size bytes of the trace on show, from offset, at destination;
// returns 1, or 0 when it holds no such bytes. The page defines it.
int32_t web_read_trace(double offset, int32_t size, char* destination);

// The predictions, which the core keeps: reset forgets every answer;
// new_run starts a run of steps, none of them asked, the score kept; answer
// counts chosen as the answer to the question asked before step number
// step, of the kind named (the question's "kind") whose right choice is
// answer, and returns 1, or 0, counting nothing, for a kind of no question;
// chosen is the choice made before step in this run, or -1; score is
// "Predictions: R of N right."; missed is "" or the kinds missed at which
// steps.
void web_prediction_reset();
void web_prediction_new_run();
int32_t web_prediction_answer(const char* kind, int32_t answer, int32_t step, int32_t chosen);
int32_t web_prediction_chosen(int32_t step);
const char* web_prediction_score();
const char* web_prediction_missed();

// Takes bytes written to stdout; the runtime's write to stdout calls it, so
// that the bytes reach the step being recorded as they are.
void web_capture_stdout(const uint8_t* bytes, int32_t size);

// Writes the code page 949 bytes, size of them, as UTF-8 at destination,
// which holds capacity bytes, and returns how many it wrote. The page
// defines it, with the browser's decoder.
int32_t web_read_cp949(const char* bytes, int32_t size, char* destination, int32_t capacity);
}

#endif
