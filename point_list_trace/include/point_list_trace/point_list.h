// Stands in for the list library's point_list.h in a traced build: the
// point_list::trace target and the point_list_trace pkg-config package put
// this folder first on the include path, so that a program's
// #include "point_list.h" or <point_list.h> finds this header, which
// includes the real one and turns each call of the nine operations into a
// call of its traced entry point, with the call site and the text of each
// argument as written there. The program's source stays as it is.
//
// The macros are function-like, so only a name followed by "(" is a call:
// the address of an operation, as in a table of function pointers, is the
// library's own, and calls through it go untraced. A call through a pointer
// that is itself named like an operation, as in calls->SetP(p, 1, 2), must
// then be written (calls->SetP)(p, 1, 2). Each argument is evaluated once:
// #point is its text, a string literal, and (point) its one evaluation.
#ifndef POINT_LIST_TRACE_STAND_IN_H
#define POINT_LIST_TRACE_STAND_IN_H

#include "point_list_trace.h"

// Only a macro can take the call site from where it is used.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define SetP(point, x, y)                                                                          \
    TracedSetP(__FILE__, __LINE__, __func__, #point, #x, #y, (point), (x), (y))
#define ShowP(point) TracedShowP(__FILE__, __LINE__, __func__, #point, (point))
#define PComp(first, second)                                                                       \
    TracedPComp(__FILE__, __LINE__, __func__, #first, #second, (first), (second))
#define ListInit(list) TracedListInit(__FILE__, __LINE__, __func__, #list, (list))
#define LInSert(list, point)                                                                       \
    TracedLInSert(__FILE__, __LINE__, __func__, #list, #point, (list), (point))
#define LCount(list) TracedLCount(__FILE__, __LINE__, __func__, #list, (list))
#define LFirst(list, point)                                                                        \
    TracedLFirst(__FILE__, __LINE__, __func__, #list, #point, (list), (point))
#define LNext(list, point) TracedLNext(__FILE__, __LINE__, __func__, #list, #point, (list), (point))
#define LRemove(list) TracedLRemove(__FILE__, __LINE__, __func__, #list, (list))
// NOLINTEND(cppcoreguidelines-macro-usage)

#endif
