// The exercise: read a target point, then the points of a list, one "x y"
// pair after another, and remove every point equal to the target in one
// walk; then show the points that are left. LRemove steps the cursor back,
// so the LNext after it delivers the element that followed the removed one,
// and two equal points in a row are both removed.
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
        }
    }

    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
