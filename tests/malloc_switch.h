// For an in-process test linked with -Wl,--wrap=malloc, so that it sees the
// allocations that the code under test makes with malloc itself.
#ifndef MALLOC_SWITCH_H
#define MALLOC_SWITCH_H

// From now on, the call-th allocation (1 for the next) returns null; 0 makes
// none fail.
void FailMallocCall(long call);

#endif
