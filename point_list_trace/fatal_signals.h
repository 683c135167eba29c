// The end record of a program that a fault or abort ends: SIGSEGV, SIGABRT,
// SIGFPE, SIGBUS (where there is one) and SIGILL, each caught where the
// program has left it to its default action, so that the trace says how
// the program ended before the signal ends it as it would have.
#ifndef FATAL_SIGNALS_H
#define FATAL_SIGNALS_H

// Catches the signals that are left to their default action; one that the
// program or a sanitizer handles, or ignores, stays as it is, and a handler
// that the program sets later replaces the tracer's. Can't fail.
void CatchFatalSignals();

#endif
