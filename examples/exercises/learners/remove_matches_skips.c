// A try at the exercise that removes the matches: after each removal it
// calls LNext once more, to step over the gap the removal left. But
// LRemove already stepped the cursor back, so that LNext delivers the
// element that moved into the gap, and the walk's own LNext then passes it
// by: a match right after another is skipped, and stays in the list.
#include <inttypes.h>
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P target;
    int32_t x = 0;
    int32_t y = 0;
    if (scanf("%" SCNd32 " %" SCNd32, &x, &y) != 2) {
        return 1;
    }
    SetP(&target, x, y);

    P points[LIST_CAPACITY];
    int32_t read = 0;
    List list;
    ListInit(&list);
    while (read < LIST_CAPACITY && scanf("%" SCNd32 " %" SCNd32, &x, &y) == 2) {
        SetP(&points[read], x, y);
        LInSert(&list, &points[read]);
        read++;
    }

    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        if (PComp(point, &target) == 0) {
            LRemove(&list);
            LNext(&list, &point);  // over the gap
        }
    }

    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
