// Leaves the list in each state that the debugger printers show and calls
// DebuggerStop in each, where the debugger tests print the globals below.
// It is C11 and C++17 alike: stops.cpp builds the same program as C++.
#include <point_list.h>
#include <stddef.h>
#include <string.h>

// Globals, so that every build type keeps them in memory and current at
// each stop.
List list;
P points[LIST_CAPACITY];  // (1,2), (2,3), ... (100,101)
P* delivered;             // what the list delivered or removed last
P* no_point;              // always null

// The debuggers break here. The memory barrier keeps the call, and every
// global written back before it, in every build type.
static __attribute__((noinline)) void DebuggerStop(void)
{
    __asm__ volatile("" ::: "memory");
}

int main(void)
{
    for (int32_t i = 0; i < LIST_CAPACITY; i++) {
        SetP(&points[i], i + 1, i + 2);
    }
    ListInit(&list);
    DebuggerStop();  // a fresh list
    for (int32_t i = 0; i < 5; i++) {
        LInSert(&list, &points[i]);
    }
    DebuggerStop();  // five points, cursor at -1
    LFirst(&list, &delivered);
    LNext(&list, &delivered);
    LNext(&list, &delivered);
    DebuggerStop();  // cursor on slot 2, (3,4)
    delivered = LRemove(&list);
    DebuggerStop();  // (3,4) removed: count 4, cursor at slot 1
    ListInit(&list);
    for (int32_t i = 0; i < LIST_CAPACITY; i++) {
        LInSert(&list, &points[i]);
    }
    DebuggerStop();  // full: 100 points

    // The bytes a list might hold before ListInit: every field 0x5A5A...
    memset(&list, 0x5A, sizeof list);
    DebuggerStop();  // never set up
    // Written by hand: a point, a null reference and one to nothing
    // readable (0x5A5A5A5A5A5A5A5A, left by the memset).
    list.items[0] = &points[0];
    list.items[1] = NULL;
    list.count = 3;
    list.cursor = 1;
    DebuggerStop();
    list.cursor = 3;
    DebuggerStop();  // the cursor past the last element
    list.count = LIST_CAPACITY + 1;
    list.cursor = -1;
    DebuggerStop();  // one element more than the list holds
    return 0;
}
