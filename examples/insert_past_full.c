// A mistake: 102 appends to a list of 100 slots, its refusals unheeded.
// LInSert returns nothing: on the full list it writes the full-list line and
// stores nothing, twice, and the program goes on as if the last two points
// were in the list.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    static P points[102];
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 102; i++) {
        points[i].x = i;
        points[i].y = i;
        LInSert(&list, &points[i]);  // nothing checks that it was stored
    }
    printf("count %d\n", LCount(&list));
    return 0;
}
