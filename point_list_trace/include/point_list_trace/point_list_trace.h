// The traced entry points: each calls the list library's operation of the
// same name with the same arguments, returns what it returns, and then
// appends one record of the call to the trace, the call site given by file,
// line and function, and the text of the arguments as the program wrote
// them by args, before the arguments themselves: the texts of them all,
// separated by commas, as the preprocessor's # makes it of __VA_ARGS__
// ("&list, &point"), which the record splits at each comma outside
// parentheses and literals. A program need not call them by name: the
// stand-in point_list.h beside this header turns its calls of the
// operations into calls of these, with what a record of the format holds:
// a line from 1, and texts that are not null; an argument that args does
// not hold, or an empty one, is recorded as "?".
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
// there, writes "point_list trace: <path>: stopped recording after N calls"
// on standard error, with the limit that stopped it, and every call from
// then on goes untraced.
//
// Each reference that a record holds, in a list or given to or returned by
// a call, is recorded with its identity, a number that its address keeps
// for the run, so that two references to points alike are told apart. A
// program that exits (returns from main or calls exit) ends its trace with
// an end record; so does one that a fault or abort ends (SIGSEGV, SIGABRT,
// SIGFPE, SIGBUS and SIGILL, where the program has not set a handler of its
// own before main), before the signal ends it as it would have.
// POINT_LIST_TRACE_STDOUT, when set and not empty, makes each record say how
// many bytes the program had written to standard output by then, and
// standard output line-buffered, as on a terminal, from the start.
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

void TracedSetP(const char* file, int line, const char* function, const char* args, P* point,
                int32_t x, int32_t y);
void TracedShowP(const char* file, int line, const char* function, const char* args,
                 const P* point);
int32_t TracedPComp(const char* file, int line, const char* function, const char* args,
                    const P* first, const P* second);
void TracedListInit(const char* file, int line, const char* function, const char* args, List* list);
void TracedLInSert(const char* file, int line, const char* function, const char* args, List* list,
                   P* point);
int32_t TracedLCount(const char* file, int line, const char* function, const char* args,
                     const List* list);
int32_t TracedLFirst(const char* file, int line, const char* function, const char* args, List* list,
                     P** point);
int32_t TracedLNext(const char* file, int line, const char* function, const char* args, List* list,
                    P** point);
P* TracedLRemove(const char* file, int line, const char* function, const char* args, List* list);

#ifdef __cplusplus
}
#endif

#endif
