// The traced entry points: each calls the list library's operation of the
// same name with the same arguments, returns what it returns, and then
// appends one record of the call to the trace, the call site given by file,
// line and function, and the text of each argument as the program wrote it
// by the *_text parameters before the arguments themselves. A program need
// not call them by name: the stand-in point_list.h beside this header turns
// its calls of the operations into calls of these, with what a record of
// the format holds: a line from 1, and texts that are not null, an
// argument's never empty.
//
// The trace goes to the file named by the environment variable
// POINT_LIST_TRACE, else to point_list.trace in the working directory. It is
// opened at the first traced call, and each record is in the file before the
// call returns. When the file cannot be opened or written, the first such
// call writes "point_list trace: <path>: <reason>" on standard error and
// every call from then on goes untraced. Otherwise they fail only where the
// operation does, and each leaves errno as the operation left it.
//
// At most POINT_LIST_TRACE_LIMIT records are written (a positive whole
// number; by default 1000000), and at most 1 GiB of trace: the call after
// the last one recorded ends the trace with a record saying it was cut
// there, writes "point_list trace: <path>: stopped recording after N calls
// (set POINT_LIST_TRACE_LIMIT for more)" on standard error, and every call
// from then on goes untraced.
//
// Each record reads the points that the call's lists refer to, and the
// lists' slots, in a way that cannot fault: a point that cannot be read is
// recorded as unreadable. A file's or a function's name, or an argument's
// text, longer than 4096 bytes is cut there and marked "...".
//
// Any thread may call them: each record is made and written whole, in the
// order the calls took the tracer's lock, and from the first record of a
// second thread on each names its thread, numbered in the order of their
// first records. A call made in a signal handler while the tracer writes a
// record goes untraced, which the tracer says once on standard error. A
// child that fork makes writes a trace of its own, named after its
// parent's with ".N" for the parent's Nth fork. A write that a signal
// interrupts goes on; a trace whose reader went away (EPIPE) ends, said
// once, with no SIGPIPE to the program. The trace is closed at exit after
// the handlers the program registers with atexit; a call after that goes
// untraced, said once.
#ifndef POINT_LIST_TRACE_H
#define POINT_LIST_TRACE_H

#include "../point_list.h"

#ifdef __cplusplus
extern "C" {
#endif

void TracedSetP(const char* file, int line, const char* function, const char* point_text,
                const char* x_text, const char* y_text, P* point, int32_t x, int32_t y);
void TracedShowP(const char* file, int line, const char* function, const char* point_text,
                 const P* point);
int32_t TracedPComp(const char* file, int line, const char* function, const char* first_text,
                    const char* second_text, const P* first, const P* second);
void TracedListInit(const char* file, int line, const char* function, const char* list_text,
                    List* list);
void TracedLInSert(const char* file, int line, const char* function, const char* list_text,
                   const char* point_text, List* list, P* point);
int32_t TracedLCount(const char* file, int line, const char* function, const char* list_text,
                     const List* list);
int32_t TracedLFirst(const char* file, int line, const char* function, const char* list_text,
                     const char* point_text, List* list, P** point);
int32_t TracedLNext(const char* file, int line, const char* function, const char* list_text,
                    const char* point_text, List* list, P** point);
P* TracedLRemove(const char* file, int line, const char* function, const char* list_text,
                 List* list);

#ifdef __cplusplus
}
#endif

#endif
