// Tells the references of a trace apart without writing an address: each
// address that a record holds gets a number the first time one does, 1 for
// the first, 2 for the next, and keeps it for the run, as lists do
// (list_numbers.h). Used with the lock of trace_threads.h held.
#ifndef REFERENCE_NUMBERS_H
#define REFERENCE_NUMBERS_H

#include <cstdint>

// The reference's number, numbering it if it is new. Returns 0 when the
// table of numbers cannot grow, having numbered nothing.
int32_t ReferenceNumber(const void* reference);

// Releases the table; numbering starts again from 1. Can't fail.
void ForgetReferenceNumbers();

#endif
