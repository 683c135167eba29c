// Sets up one list more than a replay follows, each at an address of its
// own: the trace must stop at the 1001st, with the cut record, and the run
// go on.
#include <stdio.h>

#include "point_list.h"

enum { kLists = 1001 };

static List lists[kLists];

int main(void)
{
    for (int32_t i = 0; i < kLists; i++) {
        ListInit(&lists[i]);
    }
    printf("%d lists\n", kLists);
    return 0;
}
