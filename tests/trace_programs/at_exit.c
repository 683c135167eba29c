// Calls made at exit: by a handler that the program registers with atexit
// before its first call, which are traced, and by a destructor, which runs
// after the tracer closed the trace, which go untraced and are said to.
#include <stdio.h>
#include <stdlib.h>

#include "point_list.h"

static List list;

static void CountAtExit(void)
{
    printf("count at exit %d\n", LCount(&list));
}

__attribute__((destructor)) static void CountAfterTheTrace(void)
{
    printf("count in a destructor %d\n", LCount(&list));
}

int main(void)
{
    atexit(CountAtExit);
    static P point;
    ListInit(&list);
    SetP(&point, 1, 2);
    LInSert(&list, &point);
    return 0;
}
