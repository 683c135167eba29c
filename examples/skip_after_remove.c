// A mistake: an LNext of its own after LRemove, "to skip the hole". LRemove
// has already stepped the cursor back, so that LNext delivers the element
// that moved down into the removed slot, and the walk's own LNext then moves
// past it before the loop compares it: of two (3,4) side by side, the second
// stays in the list.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[5] = {{1, 2}, {3, 4}, {3, 4}, {5, 6}, {7, 8}};
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 5; i++) {
        LInSert(&list, &points[i]);
    }

    P target = {3, 4};
    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        if (PComp(point, &target) == 0) {
            LRemove(&list);
            LNext(&list, &point);  // the walk's own LNext moves on already
        }
    }

    printf("left %d:\n", LCount(&list));
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
