// A try at the exercise that removes the matches: it takes PComp's -1 for
// "different" and anything else for "equal", but PComp returns 1 when only
// x is equal and 2 when only y is, so a point that shares one coordinate
// with the target is removed too.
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
        if (PComp(point, &target) != -1) {
            LRemove(&list);
        }
    }

    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
