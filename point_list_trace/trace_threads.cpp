// The lock is the system's own, statically initialised, so that it needs no
// set-up before the first record, whichever thread makes it: an SRWLOCK on
// Windows, which needs no DLL of the compiler's runtime, and a pthread mutex
// elsewhere. A thread keeps its number in thread-local storage, with the
// numbering it belongs to: a thread that ends and another that the system
// gives the same identifier are two threads here.
#include "trace_threads.h"

#include <atomic>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

#if defined(_WIN32)

SRWLOCK lock = SRWLOCK_INIT;  // NOLINT(*-non-const-global-variables): one per process

void Take()
{
    AcquireSRWLockExclusive(&lock);
}

void Give()
{
    ReleaseSRWLockExclusive(&lock);
}

#else

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;  // NOLINT(*-non-const-global-variables)

void Take()
{
    pthread_mutex_lock(&lock);
}

void Give()
{
    pthread_mutex_unlock(&lock);
}

#endif

// The threads numbered, and which numbering: a new one after each
// ForgetThreadNumbers. Read and written with the lock held.
int32_t numbered = 0;   // NOLINT(*-non-const-global-variables)
int64_t numbering = 1;  // NOLINT(*-non-const-global-variables)

// Each thread's own: whether it holds the lock, or is about to take it or
// has just given it back, which a signal handler that runs on the thread
// in between must see, and the thread's number in which numbering.
thread_local volatile bool holding = false;  // NOLINT(*-non-const-global-variables)
thread_local int32_t number = 0;             // NOLINT(*-non-const-global-variables)
thread_local int64_t number_numbering = 0;   // NOLINT(*-non-const-global-variables)

// Set by a call that interrupted a record, in a signal handler, where only
// a lock-free store is safe.
std::atomic<bool> interrupting_calls{false};  // NOLINT(*-non-const-global-variables)

}  // namespace

bool LockTrace()
{
    if (holding) {
        interrupting_calls.store(true, std::memory_order_relaxed);
        return false;
    }
    holding = true;
    Take();
    return true;
}

void UnlockTrace()
{
    Give();
    holding = false;
}

bool TakeInterruptingCalls()
{
    return interrupting_calls.exchange(false, std::memory_order_relaxed);
}

int32_t ThreadNumber()
{
    if (number_numbering != numbering) {
        number = ++numbered;
        number_numbering = numbering;
    }
    return number;
}

int32_t ThreadsNumbered()
{
    return numbered;
}

void ForgetThreadNumbers()
{
    numbered = 0;
    numbering++;
}
