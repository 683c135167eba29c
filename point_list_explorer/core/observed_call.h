// One call of the list library as it was observed: the call, the texts of
// its arguments, the list before and after it, its result, the point it was
// given or delivered or removed, and what the library wrote. A traced
// program's record holds one; the explorer's commands and the demo's tour
// note one of each library call they make. One maker turns it into a step
// (call_step.h).
#ifndef EXPLORER_OBSERVED_CALL_H
#define EXPLORER_OBSERVED_CALL_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "step.h"

enum class LibraryCall : uint8_t {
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

// A point reference as it was seen: the point it refers to, or a null
// reference, or one whose point could not be read.
struct PointReference {
    P value;  // {0, 0} unless it was read
    bool null;
    bool unreadable;
    int32_t ref;  // its identity, in a trace that records identities; 0 if not known
};

// The most arguments a call of the library takes: SetP's three.
constexpr int32_t kMostCallArguments = 3;

// The fields a call does not have stay zero.
struct ObservedCall {
    LibraryCall call = LibraryCall::SetP;
    int32_t arg_count = 0;                             // the texts in args
    std::array<std::string, kMostCallArguments> args;  // as the program wrote each: "&to"
    bool has_point = false;    // SetP, ShowP, LInSert; LFirst and LNext when they return 1
    PointReference point{};    // as set, shown, appended or delivered
    P first{};                 // PComp
    P second{};                // PComp
    int32_t result = 0;        // PComp, LCount, LFirst, LNext
    PointReference removed{};  // LRemove's result: null when it returned a null reference
    ListState before{};        // the list operations but ListInit
    ListState after{};         // the list operations
};

// The call's name: "LInSert".
std::string_view CallName(LibraryCall call);

// Whether the call acts on a list.
bool IsListCall(LibraryCall call);

// A reference as a call's text names it: "(x,y)", "null" or "unreadable".
std::string ReferenceText(const PointReference& reference);

// The same, as a sentence names it.
Phrase ReferenceWords(const PointReference& reference);

#endif
