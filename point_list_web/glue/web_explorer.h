// The web page's C interface to the explorer's core. The page has one
// explorer, made on first use, and replays one trace at a time while it
// shows another. Each line the page runs replaces the steps of the line
// before. A text returned stays valid until the next call that returns one;
// the other pointers until the next line, trace fed or trace shown. Every
// text is told in the language the page speaks when it is asked for
// (web_translations.h), so that a step asked for again after a switch comes
// in the other language.
//
// A step is one line of JSON, its output the bytes the library wrote
// during it, code page 949 as written: docs/step-json.md gives every member.
//
// A trace is fed in pieces and replayed as it comes, each record checked and
// its place and output kept, but its step not made. Two traces can be fed at
// once, each in a slot of its own, 0 or 1, and one of them is on show, which
// may still be fed: a trace begins in the slot not on show, so that the one
// on show stays until the page puts the new one on show. Each step of the
// trace on show is made again when the page asks for it, from the lines of
// its record and of the record before it on its list, which the page reads
// back from the trace's file and hands over first: the glue holds no more
// of the trace than those two lines.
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

// Starts replaying a trace from its first byte in the slot not on show,
// forgetting the trace it held, and returns the slot. Can't fail.
int32_t web_trace_begin();

// Feeds the next bytes of the slot's trace and replays every record they
// complete. Returns 1, or 0 once the trace is found bad, after the records
// before the bad one: web_trace_error says why, and later bytes make no
// step; 0 too for a slot that is none.
int32_t web_trace_feed(int32_t slot, const char* bytes, int32_t size);

// Says that the slot's trace has ended and replays what is left, as
// web_trace_feed; returns 1 when the trace ended after a whole record.
int32_t web_trace_end(int32_t slot);

// What is wrong with the slot's trace, "line N: ..." as the core says it;
// "" when nothing is.
const char* web_trace_error(int32_t slot);

// How many steps the slot's trace has made so far; 0 for a slot that is
// none.
int32_t web_trace_steps(int32_t slot);

// Puts the slot's trace on show, in place of the one before, forgetting the
// lines held and the other slot's trace, whose memory the next trace takes;
// nothing for a slot that is none.
void web_trace_show(int32_t slot);

// The lines that step index of the trace on show is made again from: how
// many, 0 for an index out of range, or 1 or 2, then the offset of each in
// the trace and its size, its newline included, as doubles. Valid until the
// next call. Can't fail.
const double* web_trace_step_lines(int32_t index);

// Hands over a line of the trace on show, size bytes from offset, as
// web_trace_step_lines gave it; the glue holds the latest two handed over.
// Can't fail.
void web_trace_hold_line(double offset, const char* bytes, int32_t size);

// The JSON of step index of the trace on show, made again from the lines
// held; "" for an index out of range, or when a line that it needs is not
// held, or is no longer the record it was.
const char* web_trace_step_json(int32_t index);

// What the library wrote during the steps of the trace on show so far, as
// one buffer: how many steps wrote something, the index of each in order,
// the end of each one's bytes in the buffer, which start at the end of the
// one before it (or at 0), and the buffer; the pointers are valid until the
// trace is fed again.
int32_t web_trace_output_count();
const int32_t* web_trace_output_steps();
const int32_t* web_trace_output_ends();
const uint8_t* web_trace_output();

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
