// Makes N calls of the list's operations, N a multiple of 20 given on the
// command line, in cycles of 20: a list filled with four points, counted,
// walked, and emptied by a walk that removes every element. Built against
// the tracer it writes a trace of exactly N records, to POINT_LIST_TRACE,
// for bench/trace_scale and for anything else that needs a long trace.
// usage: trace_calls N
#include <stdio.h>
#include <stdlib.h>

#include "point_list.h"

enum { kCallsPerCycle = 20, kPoints = 4 };

// ListInit, four LInSert, LCount, a walk (LFirst and four LNext), and a
// walk that removes each element (LFirst, then LRemove and LNext four times).
static void Cycle(List* list, P* points)
{
    ListInit(list);
    for (int32_t i = 0; i < kPoints; i++) {
        LInSert(list, &points[i]);
    }
    LCount(list);
    P* point = NULL;
    for (int32_t more = LFirst(list, &point); more != 0; more = LNext(list, &point)) {
    }
    for (int32_t more = LFirst(list, &point); more != 0; more = LNext(list, &point)) {
        LRemove(list);
    }
}

int main(int argc, char** argv)
{
    const long calls = argc == 2 ? strtol(argv[1], NULL, 10) : 0;
    if (calls <= 0 || calls % kCallsPerCycle != 0) {
        fputs("usage: trace_calls N, N a positive multiple of 20\n", stderr);
        return 2;
    }
    P points[kPoints] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
    List list;
    for (long cycle = 0; cycle < calls / kCallsPerCycle; cycle++) {
        Cycle(&list, points);
    }
    return 0;
}
