// Tells the lists of a trace apart: each address gets a number at its first
// use, 1 for the first, 2 for the next, and keeps it.
#ifndef LIST_NUMBERS_H
#define LIST_NUMBERS_H

#include <cstdint>

#include "point_list_trace.h"

// The list's number, numbering it if it is new. Returns 0 when the table of
// numbers cannot grow, having numbered nothing.
int64_t ListNumber(const List* list);

// Releases the table; numbering starts again from 1. Can't fail.
void ForgetListNumbers();

#endif
