// Makes the tracer safe to call from any thread: one lock for the whole
// process, held while a record is made and written, so that each record is
// whole and the records are in the order the lock was taken; and each
// thread's number, in the order of its first record.
#ifndef TRACE_THREADS_H
#define TRACE_THREADS_H

#include <cstdint>

// Takes the lock for a record of the calling thread. Returns false, taking
// nothing, when this thread holds it already: the call was made by a signal
// handler that interrupted the thread's own record, and goes untraced, as
// TakeInterruptingCalls then says.
bool LockTrace();

// Gives the lock back. Can't fail.
void UnlockTrace();

// Whether a call went untraced since the last time this was asked, as it
// interrupted a record; with the lock held. Can't fail.
bool TakeInterruptingCalls();

// The calling thread's number, with the lock held: 1 for the first thread
// to ask, 2 for the next, and so on; the thread keeps it. Can't fail.
int32_t ThreadNumber();

// How many threads have a number. Can't fail.
int32_t ThreadsNumbered();

// Numbering starts again from 1, as in a child process, whose one thread
// is a new one of a new trace. Can't fail.
void ForgetThreadNumbers();

#endif
