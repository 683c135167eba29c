// Makes COUNT calls on a full list, each record of its trace some 2 KB,
// writes how many, and ends with status 7, its own: a trace or an output
// whose reader went away must change neither.
// usage: trace_exit_status COUNT
#include <stdio.h>
#include <stdlib.h>

#include "point_list.h"

static P points[LIST_CAPACITY];

int main(int argc, char** argv)
{
    const long count = argc == 2 ? strtol(argv[1], NULL, 10) : 0;
    if (count < 1) {
        fputs("usage: trace_exit_status COUNT\n", stderr);
        return 2;
    }
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < LIST_CAPACITY; i++) {
        SetP(&points[i], i, -i);
        LInSert(&list, &points[i]);
    }
    for (long i = 0; i < count; i++) {
        LCount(&list);
    }
    printf("made %ld calls\n", count);
    return 7;
}
