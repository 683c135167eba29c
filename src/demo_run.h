// The demo's run, shared by point_list_demo and the explorer's demo command:
// it writes the seed line, fills the list with (1,2) to (5,6), reports it,
// removes the element equal to the target point during a walk and reports
// the list again, 23 lines in all. The Korean texts are code page 949 bytes.
//
// The run makes every call through a DemoCalls record, so that a caller can
// watch each one; the demo passes kDirectCalls, the library itself.
#ifndef DEMO_RUN_H
#define DEMO_RUN_H

#include <cstddef>
#include <cstdint>

#include "point_list.h"

struct DemoCalls {
    void (*SetP)(P* point, int32_t x, int32_t y);
    void (*ShowP)(const P* point);
    int32_t (*PComp)(const P* first, const P* second);
    void (*LInSert)(List* list, P* point);
    int32_t (*LCount)(const List* list);
    int32_t (*LFirst)(List* list, P** point);
    int32_t (*LNext)(List* list, P** point);
    P* (*LRemove)(List* list);
    void* (*malloc)(size_t size);
    void (*free)(void* block);
    int (*printf)(const char* format, ...);
};

// The library's operations and the C library's malloc, free and printf.
extern const DemoCalls kDirectCalls;

// Seeds the C library's generator with the current second and draws the
// target point's x and then y, each rand() % 7 + 1.
void DrawTarget(P* target);

// Runs the demo on a list fresh from ListInit and returns 1. When a point
// cannot be allocated it releases the points made so far and returns 0, having
// written only the seed line.
int32_t RunDemo(const DemoCalls* calls, List* list, const P* target);

// Takes every element out of the list and frees it. Can't fail.
void ReleaseAll(const DemoCalls* calls, List* list);

#endif
