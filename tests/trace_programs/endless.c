// A walk that never ends, as a learner may write it: the LFirst inside the
// loop starts the walk again at every turn, so its LNext never reaches the
// end. The list holds POINTS points (1 to 100) of the widest coordinates,
// which makes each record as long as a list of that size can. It stops
// after TURNS turns, so that a test can end it, and writes how many calls
// it made.
// usage: trace_endless TURNS POINTS
#include <stdio.h>
#include <stdlib.h>

#include "point_list.h"

static P points[LIST_CAPACITY];

int main(int argc, char** argv)
{
    const long turns = argc == 3 ? strtol(argv[1], NULL, 10) : 0;
    const long count = argc == 3 ? strtol(argv[2], NULL, 10) : 0;
    if (turns <= 0 || count < 1 || count > LIST_CAPACITY) {
        fputs("usage: trace_endless TURNS POINTS, POINTS from 1 to 100\n", stderr);
        return 2;
    }
    List list;
    ListInit(&list);
    for (long i = 0; i < count; i++) {
        SetP(&points[i], INT32_MIN, INT32_MIN);
        LInSert(&list, &points[i]);
    }
    long calls = 1 + 2 * count;
    P* point = NULL;
    for (long turn = 0; turn < turns; turn++) {
        LFirst(&list, &point);  // meant to be before the loop
        LNext(&list, &point);
        calls += 2;
    }
    printf("%ld calls\n", calls);
    return 0;
}
