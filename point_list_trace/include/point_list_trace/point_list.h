// Stands in for the list library's point_list.h in a traced build: the
// point_list::trace target and the point_list_trace pkg-config package put
// this folder first on the include path, so that a program's
// #include "point_list.h" or <point_list.h> finds this header, which
// includes the real one and turns each call of the nine operations into a
// call of its traced entry point, with the call site and the text of its
// arguments as written there. The program's source stays as it is.
//
// The macros are function-like, so only a name followed by "(" is a call:
// the address of an operation, as in a table of function pointers, is the
// library's own, and calls through it go untraced. A name followed by "("
// with another number of arguments than the operation takes is left as it
// is: a C++ class's member function such as int LCount() const or
// void LInSert(P* point), its calls and its definition, compile as they
// would untraced (up to nine arguments). One that takes as many as the
// operation is taken for the operation: a call through a pointer named like
// one, as in calls->SetP(p, 1, 2), must then be written
// (calls->SetP)(p, 1, 2), and such a member declared and called with its
// name in parentheses, as in void (LInSert)(List* list, P* point), or the
// program defines POINT_LIST_TRACE_UNTRACED_LINSERT before it includes this
// header (likewise _SETP, _SHOWP, _PCOMP, _LISTINIT, _LCOUNT, _LFIRST, _LNEXT,
// _LREMOVE), which leaves that operation's calls untraced. Each argument is
// evaluated once: #__VA_ARGS__ is the text of them all, a string literal,
// which the tracer splits as the preprocessor did, and __VA_ARGS__ their one
// evaluation.
#ifndef POINT_LIST_TRACE_STAND_IN_H
#define POINT_LIST_TRACE_STAND_IN_H

#include "point_list_trace.h"

// Only a macro can take the call site from where it is used.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)

// How many arguments a call was given, 1 to 9, 4 standing for 4 to 9; none
// at all is one that is empty. Whether they hold a comma, 1 or 0.
#define POINT_LIST_TRACE_NTH_(a1, a2, a3, a4, a5, a6, a7, a8, a9, n, ...) n
#define POINT_LIST_TRACE_COUNT(...) POINT_LIST_TRACE_NTH_(__VA_ARGS__, 4, 4, 4, 4, 4, 4, 3, 2, 1, 0)
#define POINT_LIST_TRACE_HAS_COMMA(...)                                                            \
    POINT_LIST_TRACE_NTH_(__VA_ARGS__, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0)

// Whether the arguments are none, 1 or 0: only then does the macro below,
// put before them, make a comma that the arguments do not make themselves,
// with or without the parentheses after them.
#define POINT_LIST_TRACE_COMMA_(...) ,
#define POINT_LIST_TRACE_PASTE5_(a, b, c, d, e) a##b##c##d##e
#define POINT_LIST_TRACE_IS_EMPTY_0001 ,
#define POINT_LIST_TRACE_EMPTY_(a, b, c, d)                                                        \
    POINT_LIST_TRACE_HAS_COMMA(POINT_LIST_TRACE_PASTE5_(POINT_LIST_TRACE_IS_EMPTY_, a, b, c, d))
#define POINT_LIST_TRACE_EMPTY(...)                                                                \
    POINT_LIST_TRACE_EMPTY_(POINT_LIST_TRACE_HAS_COMMA(__VA_ARGS__),                               \
                            POINT_LIST_TRACE_HAS_COMMA(POINT_LIST_TRACE_COMMA_ __VA_ARGS__),       \
                            POINT_LIST_TRACE_HAS_COMMA(__VA_ARGS__()),                             \
                            POINT_LIST_TRACE_HAS_COMMA(POINT_LIST_TRACE_COMMA_ __VA_ARGS__()))

// What a use of an operation of `arity` parameters becomes, by its count of
// arguments and whether they are none: a traced call when it has as many,
// else the name as it is, which a macro does not expand within itself.
#define POINT_LIST_TRACE_CALL(name, traced, text, ...)                                             \
    traced(__FILE__, __LINE__, __func__, text, __VA_ARGS__)
#define POINT_LIST_TRACE_KEEP(name, traced, text, ...) name(__VA_ARGS__)
#define POINT_LIST_TRACE_USE_110 POINT_LIST_TRACE_CALL
#define POINT_LIST_TRACE_USE_111 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_120 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_130 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_140 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_210 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_211 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_220 POINT_LIST_TRACE_CALL
#define POINT_LIST_TRACE_USE_230 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_240 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_310 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_311 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_320 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_USE_330 POINT_LIST_TRACE_CALL
#define POINT_LIST_TRACE_USE_340 POINT_LIST_TRACE_KEEP
#define POINT_LIST_TRACE_PASTE4_(a, b, c, d) a##b##c##d
#define POINT_LIST_TRACE_PASTE4(a, b, c, d) POINT_LIST_TRACE_PASTE4_(a, b, c, d)
#define POINT_LIST_TRACE_USE(arity, name, traced, text, ...)                                       \
    POINT_LIST_TRACE_PASTE4(POINT_LIST_TRACE_USE_, arity, POINT_LIST_TRACE_COUNT(__VA_ARGS__),     \
                            POINT_LIST_TRACE_EMPTY(__VA_ARGS__))                                   \
    (name, traced, text, __VA_ARGS__)

#ifndef POINT_LIST_TRACE_UNTRACED_SETP
#define SetP(...) POINT_LIST_TRACE_USE(3, SetP, TracedSetP, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_SHOWP
#define ShowP(...) POINT_LIST_TRACE_USE(1, ShowP, TracedShowP, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_PCOMP
#define PComp(...) POINT_LIST_TRACE_USE(2, PComp, TracedPComp, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_LISTINIT
#define ListInit(...) POINT_LIST_TRACE_USE(1, ListInit, TracedListInit, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_LINSERT
#define LInSert(...) POINT_LIST_TRACE_USE(2, LInSert, TracedLInSert, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_LCOUNT
#define LCount(...) POINT_LIST_TRACE_USE(1, LCount, TracedLCount, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_LFIRST
#define LFirst(...) POINT_LIST_TRACE_USE(2, LFirst, TracedLFirst, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_LNEXT
#define LNext(...) POINT_LIST_TRACE_USE(2, LNext, TracedLNext, #__VA_ARGS__, __VA_ARGS__)
#endif
#ifndef POINT_LIST_TRACE_UNTRACED_LREMOVE
#define LRemove(...) POINT_LIST_TRACE_USE(1, LRemove, TracedLRemove, #__VA_ARGS__, __VA_ARGS__)
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

#endif
