// The demo's run, shared by point_list_demo and the explorer's demo command:
// it writes the seed line, fills the list with (1,2) to (5,6), reports it,
// removes the element equal to the target point during a walk and reports
// the list again, 23 lines in all. The Korean texts are code page 949 bytes.
//
// The run makes every call through a DemoCalls record, so that a caller can
// watch each one; the demo passes kDirectCalls, the library itself. Each
// member is a call object that tells its optional at_line hook the line of
// demo_run.cpp that made the call, then calls its function.
#ifndef DEMO_RUN_H
#define DEMO_RUN_H

#include <cstddef>
#include <cstdint>

#include "point_list.h"

// The line of the call that uses it as a default argument, or 0 where the
// compiler cannot tell.
#if defined(__has_builtin)
#if __has_builtin(__builtin_LINE)
#define DEMO_CALL_LINE __builtin_LINE()
#endif
#endif
#ifndef DEMO_CALL_LINE
#define DEMO_CALL_LINE 0
#endif

// Tells the line of the calling code.
using DemoLineHook = void (*)(int32_t line);

template <typename Signature> struct DemoCall;

template <typename Result, typename... Args> struct DemoCall<Result(Args...)> {
    Result (*function)(Args...) = nullptr;
    DemoLineHook at_line = nullptr;

    Result operator()(Args... args, int32_t line = DEMO_CALL_LINE) const
    {
        if (at_line != nullptr) {
            at_line(line);
        }
        return function(args...);
    }
};

// A printf format and the line of the call it is passed to: a variadic call
// can take no default argument after its arguments, so the format brings it.
struct DemoFormat {
    const char* text;
    int32_t line;

    // Implicit, so that a call passes its format as it would to printf.
    // cppcheck-suppress noExplicitConstructor
    DemoFormat(const char* format, int32_t call_line = DEMO_CALL_LINE)
        : text(format), line(call_line)
    {
    }
};

struct DemoPrintf {
    int (*function)(const char* format, ...) = nullptr;
    DemoLineHook at_line = nullptr;

    template <typename... Args> int operator()(DemoFormat format, Args... args) const
    {
        if (at_line != nullptr) {
            at_line(format.line);
        }
        return function(format.text, args...);
    }
};

struct DemoCalls {
    DemoCall<void(P*, int32_t, int32_t)> SetP;
    DemoCall<void(const P*)> ShowP;
    DemoCall<int32_t(const P*, const P*)> PComp;
    DemoCall<void(List*)> ListInit;
    DemoCall<void(List*, P*)> LInSert;
    DemoCall<int32_t(const List*)> LCount;
    DemoCall<int32_t(List*, P**)> LFirst;
    DemoCall<int32_t(List*, P**)> LNext;
    DemoCall<P*(List*)> LRemove;
    DemoCall<void*(size_t)> malloc;
    DemoCall<void(void*)> free;
    DemoPrintf printf;
};

// The library's operations and the C library's malloc, free and printf,
// with no hook.
extern const DemoCalls kDirectCalls;

// Seeds the C library's generator with the current second and draws the
// target point's x and then y, each rand() % 7 + 1.
void DrawTarget(P* target);

// Empties the list with ListInit, then runs the demo on it and returns 1.
// When a point cannot be allocated it releases the points made so far and
// returns 0, having written only the seed line.
int32_t RunDemo(const DemoCalls* calls, List* list, const P* target);

// Takes every element out of the list and frees it. Can't fail.
void ReleaseAll(const DemoCalls* calls, List* list);

#endif
