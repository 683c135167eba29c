// One record of a trace: a call of the list library as a traced program made
// it, read from its line of JSON and checked in full.
#ifndef EXPLORER_TRACE_RECORD_H
#define EXPLORER_TRACE_RECORD_H

#include <array>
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

// A point as a record gives it: [x, y], null for a null reference, or, from
// version 2 of the format, "unreadable" for a reference whose point could
// not be read.
struct TracePoint {
    P value;  // {0, 0} unless it was read
    bool null;
    bool unreadable;
};

// The most arguments a call of the library takes: SetP's three.
constexpr int32_t kMostCallArguments = 3;

// The fields a call does not have stay zero. From version 2 a call record
// also holds its arguments' texts, and a trace may end in a cut record,
// which holds only its seq and what it says of the calls before it. From
// version 3 a call record may name the thread that made it.
struct TraceRecord {
    int32_t seq = 0;     // 1 for the first record
    int32_t thread = 0;  // version 3's, where the record names it: 1 for the first thread
    std::string file;
    int32_t line = 0;  // 1 up
    std::string function;
    TraceCall call = TraceCall::SetP;
    int32_t arg_count =
        0;  // version 2's: the call's arguments, their texts in args; 0 in version 1
    std::array<std::string, kMostCallArguments> args;  // as the program wrote each: "&to"
    int32_t list = 0;        // a list operation's: 1 for the first list used, 2 for the next, ...
    bool has_point = false;  // SetP, ShowP, LInSert; LFirst and LNext when they return 1
    TracePoint point{};      // as set, shown, appended or delivered
    P first{};               // PComp
    P second{};              // PComp
    int32_t result = 0;      // PComp, LCount, LFirst, LNext
    TracePoint removed{};    // LRemove's result: null when it returned a null reference
    ListState before{};      // the list operations but ListInit
    ListState after{};       // the list operations
    bool cut = false;        // the cut record, after which the tracer recorded no call
    int32_t cut_calls = 0;   // the cut record's: the call records before it
    int64_t cut_bytes = 0;   // the cut record's: the bytes of the trace before its line
};

// The call's name: "LInSert".
std::string_view CallName(TraceCall call);

// Whether the call acts on a list.
bool IsListCall(TraceCall call);

// Reads one line, without its newline, as a record of a trace of the given
// version of the format: a JSON object with exactly the fields its call has,
// each of its kind and in range, and states that agree with themselves. On
// failure says what is wrong, e.g. "LCount: missing \"before\"", and leaves
// record partly filled.
bool ParseTraceRecord(std::string_view line, int32_t version, TraceRecord* record,
                      std::string* error);

// Checks the trace's first line, {"format": "point_list trace", "version": N},
// for a version that this reads, and gives N; on failure says what is wrong.
bool ParseTraceHeader(std::string_view line, int32_t* version, std::string* error);

#endif
