// Threads that call the library at the same time, as a learner's program
// with threads may: each thread on a list of its own, or all of them on one
// list that a mutex guards. Each thread makes the same calls, and what the
// program writes does not depend on the order the threads run in.
// usage: trace_threads own|shared THREADS, THREADS from 1 to 4
#define _POSIX_C_SOURCE 200809L  // for pthreads, beside C11
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "point_list.h"

enum { kMostThreads = 4, kRounds = 20, kPoints = 25 };

struct Worker {
    int32_t index;
    List own;
    P points[kPoints];
    int32_t removed;
};

static List shared;
static pthread_mutex_t shared_lock = PTHREAD_MUTEX_INITIALIZER;

// Removes from the list the points that match, as a walk does; returns how
// many it removed.
static int32_t RemoveMatching(List* list, int32_t (*matches)(const P*, int32_t), int32_t value)
{
    int32_t removed = 0;
    P* point = NULL;
    for (int32_t more = LFirst(list, &point); more != 0; more = LNext(list, &point)) {
        if (matches(point, value)) {
            LRemove(list);
            removed++;
        }
    }
    return removed;
}

static int32_t EvenX(const P* point, int32_t unused)
{
    (void)unused;
    return point->x % 2 == 0;
}

static int32_t OfThread(const P* point, int32_t index)
{
    return point->y == index;
}

// Round after round: fills its own list, removes the points of even x, and
// counts what is left.
static void* OwnList(void* argument)
{
    struct Worker* worker = argument;
    for (int32_t round = 0; round < kRounds; round++) {
        ListInit(&worker->own);
        for (int32_t i = 0; i < kPoints; i++) {
            SetP(&worker->points[i], i, worker->index);
            LInSert(&worker->own, &worker->points[i]);
        }
        worker->removed += RemoveMatching(&worker->own, EvenX, 0);
        LCount(&worker->own);
    }
    return NULL;
}

// Round after round: appends its points to the shared list one at a time,
// then removes them again in one walk, each under the lock.
static void* SharedList(void* argument)
{
    struct Worker* worker = argument;
    for (int32_t round = 0; round < kRounds; round++) {
        for (int32_t i = 0; i < kPoints; i++) {
            SetP(&worker->points[i], i, worker->index);
            pthread_mutex_lock(&shared_lock);
            LInSert(&shared, &worker->points[i]);
            pthread_mutex_unlock(&shared_lock);
        }
        pthread_mutex_lock(&shared_lock);
        worker->removed += RemoveMatching(&shared, OfThread, worker->index);
        pthread_mutex_unlock(&shared_lock);
    }
    return NULL;
}

int main(int argc, char** argv)
{
    const int threads = argc == 3 ? atoi(argv[2]) : 0;
    const int own = argc == 3 && strcmp(argv[1], "own") == 0;
    if (threads < 1 || threads > kMostThreads || (!own && strcmp(argv[1], "shared") != 0)) {
        fputs("usage: trace_threads own|shared THREADS, THREADS from 1 to 4\n", stderr);
        return 2;
    }
    ListInit(&shared);
    static struct Worker workers[kMostThreads];
    pthread_t started[kMostThreads];
    for (int32_t i = 0; i < threads; i++) {
        workers[i].index = i;
        if (pthread_create(&started[i], NULL, own ? OwnList : SharedList, &workers[i]) != 0) {
            fputs("trace_threads: a thread could not start\n", stderr);
            return 1;
        }
    }
    for (int32_t i = 0; i < threads; i++) {
        pthread_join(started[i], NULL);
        printf("thread %d removed %d\n", i, workers[i].removed);
    }
    printf("shared count %d\n", LCount(&shared));
    return 0;
}
