// Makes N calls of the list's operations, N a multiple of 100 from 200 up,
// given on the command line: ListInit and 99 appends fill a list, and then
// each round of 100 calls walks it, LFirst, then takes its first element
// out and appends it again, LInSert(list, LRemove(list)), walks on with 96
// LNext and counts it. Every record after the first hundred holds a list of
// 98 or 99 points before and after, about 2.4 KB. Built against the tracer
// it writes a trace of exactly N records, to POINT_LIST_TRACE, for
// bench/trace_scale and for anything else that needs a long trace;
// bench/trace_floor.c writes the same bytes by hand.
// usage: trace_calls N
#include <stdio.h>
#include <stdlib.h>

#include "point_list.h"

enum { kPoints = 99, kCallsPerRound = 100, kNextsPerRound = 96 };

static P points[kPoints];

static void Fill(List* list)
{
    ListInit(list);
    for (int32_t i = 0; i < kPoints; i++) {
        LInSert(list, &points[i]);
    }
}

static void Round(List* list)
{
    P* point = NULL;
    LFirst(list, &point);
    LInSert(list, LRemove(list));
    for (int32_t i = 0; i < kNextsPerRound; i++) {
        LNext(list, &point);
    }
    LCount(list);
}

int main(int argc, char** argv)
{
    const long calls = argc == 2 ? strtol(argv[1], NULL, 10) : 0;
    if (calls < 2 * kCallsPerRound || calls % kCallsPerRound != 0) {
        fputs("usage: trace_calls N, N a multiple of 100 from 200 up\n", stderr);
        return 2;
    }
    for (int32_t i = 0; i < kPoints; i++) {
        points[i].x = i;
        points[i].y = 100 + 9 * i;
    }
    List list;
    Fill(&list);
    for (long round = 1; round < calls / kCallsPerRound; round++) {
        Round(&list);
    }
    return 0;
}
