// One record of a trace: a call of the list library as a traced program made
// it, read from its line of JSON and checked in full.
#ifndef EXPLORER_TRACE_RECORD_H
#define EXPLORER_TRACE_RECORD_H

#include <cstdint>
#include <string>
#include <string_view>

#include "step.h"

enum class TraceCall : uint8_t {
    SetP,
    ShowP,
    PComp,
    ListInit,
    LInSert,
    LCount,
    LFirst,
    LNext,
    LRemove
};

// A point as a record gives it: [x, y], or null for a null reference.
struct TracePoint {
    P value;
    bool null;
};

// The fields a call does not have stay zero.
struct TraceRecord {
    int32_t seq = 0;  // 1 for the first record
    std::string file;
    int32_t line = 0;  // 1 up
    std::string function;
    TraceCall call = TraceCall::SetP;
    int32_t list = 0;        // a list operation's: 1 for the first list used, 2 for the next, ...
    bool has_point = false;  // SetP, ShowP, LInSert; LFirst and LNext when they return 1
    TracePoint point{};      // as set, shown, appended or delivered
    P first{};               // PComp
    P second{};              // PComp
    int32_t result = 0;      // PComp, LCount, LFirst, LNext
    TracePoint removed{};    // LRemove's result: null when it returned a null reference
    ListState before{};      // the list operations but ListInit
    ListState after{};       // the list operations
};

// The call's name: "LInSert".
std::string_view CallName(TraceCall call);

// Whether the call acts on a list.
bool IsListCall(TraceCall call);

// Reads one line, without its newline, as a record: a JSON object with
// exactly the fields its call has, each of its kind and in range, and states
// that agree with themselves. On failure says what is wrong, e.g.
// "LCount: missing \"before\"", and leaves record partly filled.
bool ParseTraceRecord(std::string_view line, TraceRecord* record, std::string* error);

// Checks the trace's first line, {"format": "point_list trace", "version": 1};
// on failure says what is wrong.
bool ParseTraceHeader(std::string_view line, std::string* error);

#endif
