// The trace format, version 4, as the tracer writes it and the explorer
// reads it: the header line, the names of the fields, of the calls and of
// the ways a program ends, the reader's limits, which the tracer keeps to,
// and the rule that says when a list's state can be read.
// docs/trace-format.md describes the whole format and what versions 2, 3
// and 4 add to version 1, which a reader still reads.
//
// C11 as well as C++17, and nothing but constants, enumerations and static
// inline functions, so that the tracer, which uses nothing of the C++
// runtime, and the reader include the same header. It takes the list
// library's header by its place in the source tree: in a traced build,
// "point_list.h" is the tracer's stand-in.
#ifndef TRACE_FORMAT_H
#define TRACE_FORMAT_H

#include "../../src/point_list.h"

#ifndef __cplusplus
#include <stdbool.h>
#endif

// The first line of every trace the tracer writes, without its newline, and
// what it names. A reader reads versions TRACE_FORMAT_FIRST_VERSION to
// TRACE_FORMAT_VERSION.
static const char TRACE_FORMAT_HEADER_LINE[] = "{\"format\": \"point_list trace\", \"version\": 4}";
static const char TRACE_FORMAT_NAME[] = "point_list trace";
enum { TRACE_FORMAT_VERSION = 4, TRACE_FORMAT_FIRST_VERSION = 1 };

// The first version with the identities of references, the end record and
// the place in standard output.
enum { TRACE_FORMAT_VERSION_WITH_REFS = 4 };

// What a reader takes, which the tracer never passes: a line of at most
// TRACE_FORMAT_MOST_LINE_BYTES bytes, its newline not counted, and at most
// TRACE_FORMAT_MOST_LISTS lists in a trace, numbered from 1.
enum { TRACE_FORMAT_MOST_LINE_BYTES = 1 << 20, TRACE_FORMAT_MOST_LISTS = 1000 };

// The tracer writes at most TRACE_FORMAT_MOST_TEXT_BYTES bytes of a file's
// or a function's name or an argument's text, as the program gave them,
// never splitting a UTF-8 character; a text it cut ends with
// TRACE_FORMAT_CUT_MARK after those bytes.
enum { TRACE_FORMAT_MOST_TEXT_BYTES = 4096 };
static const char TRACE_FORMAT_CUT_MARK[] = "...";

// Written in place of a point, from version 2, for a reference that is not
// null but whose point could not be read without a fault.
static const char TRACE_FORMAT_UNREADABLE[] = "unreadable";

// The members of a record, and the two of the header line. "args" and
// "cut" are version 2's, "thread" version 3's; the identities of a call's
// references ("point_ref", ...), "stdout" and "end" version 4's. Each
// reference's identity follows its point.
enum TraceFormatField {
    TRACE_FIELD_SEQ,
    TRACE_FIELD_FILE,
    TRACE_FIELD_LINE,
    TRACE_FIELD_FUNCTION,
    TRACE_FIELD_CALL,
    TRACE_FIELD_ARGS,
    TRACE_FIELD_LIST,
    TRACE_FIELD_POINT,
    TRACE_FIELD_POINT_REF,
    TRACE_FIELD_FIRST,
    TRACE_FIELD_FIRST_REF,
    TRACE_FIELD_SECOND,
    TRACE_FIELD_SECOND_REF,
    TRACE_FIELD_RESULT,
    TRACE_FIELD_RESULT_REF,
    TRACE_FIELD_BEFORE,
    TRACE_FIELD_AFTER,
    TRACE_FIELD_CUT,
    TRACE_FIELD_THREAD,
    TRACE_FIELD_STDOUT,
    TRACE_FIELD_END,
    TRACE_FIELD_FORMAT,
    TRACE_FIELD_VERSION,
    TRACE_FIELDS  // how many there are
};

// The members of a list's state, "before" or "after"; "refs" is version 4's.
enum TraceFormatStateField {
    TRACE_STATE_COUNT,
    TRACE_STATE_CURSOR,
    TRACE_STATE_POINTS,
    TRACE_STATE_REFS,
    TRACE_STATE_VALID,
    TRACE_STATE_FIELDS  // how many there are
};

// The members of the cut record's "cut": the call records before it, and
// the bytes of the trace before its line, the header line included.
enum TraceFormatCutField {
    TRACE_CUT_CALLS,
    TRACE_CUT_BYTES,
    TRACE_CUT_FIELDS  // how many there are
};

// How the end record, version 4's, says the program ended: it exited (it
// returned from main or called exit), or one of these signals, which a
// fault or abort raises, was about to end it.
enum TraceFormatEnd {
    TRACE_END_EXIT,
    TRACE_END_SIGSEGV,
    TRACE_END_SIGABRT,
    TRACE_END_SIGFPE,
    TRACE_END_SIGBUS,
    TRACE_END_SIGILL,
    TRACE_ENDS  // how many there are
};

// The operations a record can name in "call", in the list library's order.
enum TraceFormatCall {
    TRACE_CALL_SETP,
    TRACE_CALL_SHOWP,
    TRACE_CALL_PCOMP,
    TRACE_CALL_LISTINIT,
    TRACE_CALL_LINSERT,
    TRACE_CALL_LCOUNT,
    TRACE_CALL_LFIRST,
    TRACE_CALL_LNEXT,
    TRACE_CALL_LREMOVE,
    TRACE_CALLS  // how many there are
};

// The member's name in the JSON: "seq". Can't fail for a field below
// TRACE_FIELDS.
static inline const char* TraceFormatFieldName(enum TraceFormatField field)
{
    static const char* const names[TRACE_FIELDS] = {
        "seq",        "file",   "line",       "function", "call",      "args",
        "list",       "point",  "point_ref",  "first",    "first_ref", "second",
        "second_ref", "result", "result_ref", "before",   "after",     "cut",
        "thread",     "stdout", "end",        "format",   "version"};
    return names[field];
}

// The state member's name: "count". Can't fail for one below
// TRACE_STATE_FIELDS.
static inline const char* TraceFormatStateFieldName(enum TraceFormatStateField field)
{
    static const char* const names[TRACE_STATE_FIELDS] = {"count", "cursor", "points", "refs",
                                                          "valid"};
    return names[field];
}

// The cut member's name: "calls". Can't fail for one below
// TRACE_CUT_FIELDS.
static inline const char* TraceFormatCutFieldName(enum TraceFormatCutField field)
{
    static const char* const names[TRACE_CUT_FIELDS] = {"calls", "bytes"};
    return names[field];
}

// The end record's "end": "exit", "SIGSEGV". Can't fail for one below
// TRACE_ENDS.
static inline const char* TraceFormatEndName(enum TraceFormatEnd end)
{
    static const char* const names[TRACE_ENDS] = {"exit",   "SIGSEGV", "SIGABRT",
                                                  "SIGFPE", "SIGBUS",  "SIGILL"};
    return names[end];
}

// The operation's name as "call" gives it: "LInSert". Can't fail for one
// below TRACE_CALLS.
static inline const char* TraceFormatCallName(enum TraceFormatCall call)
{
    static const char* const names[TRACE_CALLS] = {
        "SetP", "ShowP", "PComp", "ListInit", "LInSert", "LCount", "LFirst", "LNext", "LRemove"};
    return names[call];
}

// How many strings the call's "args" holds: its parameters, as the list
// library declares them. Can't fail for a call below TRACE_CALLS.
static inline int TraceFormatArgCount(enum TraceFormatCall call)
{
    static const int counts[TRACE_CALLS] = {3, 1, 2, 1, 2, 1, 2, 2, 1};
    return counts[call];
}

// The fields of a record of the call in a trace of the version besides
// those that every call record has (seq, file, line, function and call; args
// from version 2; thread where the record names it; stdout where the trace
// records it), as a set of bits, 1 << each field, which the tracer writes in
// the order of their enumerators. LFirst and LNext have "point" and
// "point_ref" only when their result is 1. Can't fail for a call below
// TRACE_CALLS.
static inline unsigned TraceFormatCallFields(enum TraceFormatCall call, int version)
{
    enum {
        kList = 1U << TRACE_FIELD_LIST,
        kPoint = (1U << TRACE_FIELD_POINT) | (1U << TRACE_FIELD_POINT_REF),
        kFirst = (1U << TRACE_FIELD_FIRST) | (1U << TRACE_FIELD_FIRST_REF),
        kSecond = (1U << TRACE_FIELD_SECOND) | (1U << TRACE_FIELD_SECOND_REF),
        kResult = 1U << TRACE_FIELD_RESULT,
        kRemoved = (1U << TRACE_FIELD_RESULT) | (1U << TRACE_FIELD_RESULT_REF),
        kStates = (1U << TRACE_FIELD_BEFORE) | (1U << TRACE_FIELD_AFTER),
        kAfter = 1U << TRACE_FIELD_AFTER
    };
    const unsigned refs = (1U << TRACE_FIELD_POINT_REF) | (1U << TRACE_FIELD_FIRST_REF) |
                          (1U << TRACE_FIELD_SECOND_REF) | (1U << TRACE_FIELD_RESULT_REF);
    static const unsigned fields[TRACE_CALLS] = {kPoint,                              // SetP
                                                 kPoint,                              // ShowP
                                                 kFirst | kSecond | kResult,          // PComp
                                                 kList | kAfter,                      // ListInit
                                                 kList | kPoint | kStates,            // LInSert
                                                 kList | kResult | kStates,           // LCount
                                                 kList | kPoint | kResult | kStates,  // LFirst
                                                 kList | kPoint | kResult | kStates,  // LNext
                                                 kList | kRemoved | kStates};         // LRemove
    return version >= TRACE_FORMAT_VERSION_WITH_REFS ? fields[call] : fields[call] & ~refs;
}

// The field that holds the identity of the reference whose point the field
// holds: "point_ref" for "point"; TRACE_FIELDS for a field that holds no
// point. Can't fail.
static inline enum TraceFormatField TraceFormatRefField(enum TraceFormatField field)
{
    switch (field) {
    case TRACE_FIELD_POINT:
        return TRACE_FIELD_POINT_REF;
    case TRACE_FIELD_FIRST:
        return TRACE_FIELD_FIRST_REF;
    case TRACE_FIELD_SECOND:
        return TRACE_FIELD_SECOND_REF;
    case TRACE_FIELD_RESULT:
        return TRACE_FIELD_RESULT_REF;
    default:
        return TRACE_FIELDS;
    }
}

// Whether a list with this count and cursor is valid: a count from 0 to
// LIST_CAPACITY and a cursor from -1 to count - 1, as every operation leaves
// a list that ListInit set up (an empty list's cursor is -1). Only a valid
// list's state has "points", its references from slot 0 to count - 1;
// any other is recorded with "valid": false and no points, as nothing says
// which of its slots hold references.
static inline bool TraceFormatListValid(int32_t count, int32_t cursor)
{
    return count >= 0 && count <= LIST_CAPACITY && cursor >= -1 && cursor < count;
}

#endif
