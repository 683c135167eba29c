// Makes COUNT calls on a full list, each record of its trace some 2 KB,
// with a SIGALRM every millisecond and a handler of SIGUSR1 that makes a
// call of its own, both installed without SA_RESTART: a write of the trace
// that a signal interrupts (EINTR) or cuts short must go on, and a call that
// a handler makes while the tracer writes a record goes untraced, said once.
// What it writes does not depend on how many signals came.
// usage: trace_interrupted COUNT
#define _POSIX_C_SOURCE 200809L  // for sigaction and setitimer, beside C11
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

#include "point_list.h"

static P points[LIST_CAPACITY];
static List counted;  // the one SIGUSR1's handler counts

static void Tick(int signal_number)
{
    (void)signal_number;
}

static void CountInHandler(int signal_number)
{
    (void)signal_number;
    LCount(&counted);
}

static void Handle(int signal_number, void (*handler)(int))
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, NULL);
}

int main(int argc, char** argv)
{
    const long count = argc == 2 ? strtol(argv[1], NULL, 10) : 0;
    if (count < 1) {
        fputs("usage: trace_interrupted COUNT\n", stderr);
        return 2;
    }
    // Before the first call, whose trace may already fill its pipe.
    Handle(SIGUSR1, CountInHandler);
    Handle(SIGALRM, Tick);
    const struct itimerval every_millisecond = {{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every_millisecond, NULL);
    ListInit(&counted);
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < LIST_CAPACITY; i++) {
        SetP(&points[i], i, -i);
        LInSert(&list, &points[i]);
    }
    for (long i = 0; i < count; i++) {
        LCount(&list);
    }
    const struct itimerval stopped = {{0, 0}, {0, 0}};
    setitimer(ITIMER_REAL, &stopped, NULL);
    printf("made %ld calls\n", count);
    return 0;
}
