// A worker thread appends a point to the list that main set up, and main,
// once the worker has ended, takes it out again: the trace names the
// thread of each record from the worker's first call on.
#include <pthread.h>

#include "point_list.h"

static List shared;
static P point;

static void* Worker(void* unused)
{
    SetP(&point, 1, 2);
    LInSert(&shared, &point);
    return unused;
}

int main(void)
{
    P* first = NULL;
    pthread_t worker;

    ListInit(&shared);
    pthread_create(&worker, NULL, Worker, NULL);
    pthread_join(worker, NULL);
    LFirst(&shared, &first);
    LRemove(&shared);
    LCount(&shared);
    return 0;
}
