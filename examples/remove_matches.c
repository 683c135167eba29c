// Removes every point equal to a target from a list in one walk. LRemove
// steps the cursor back, so the LNext after it delivers the element that
// followed the removed one: two equal points in a row are both removed.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    // (1,2) (3,4) (3,4) (5,6) (3,4) (7,8): the target (3,4) three times.
    const int32_t coordinates[6][2] = {{1, 2}, {3, 4}, {3, 4}, {5, 6}, {3, 4}, {7, 8}};
    P points[6];
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 6; i++) {
        SetP(&points[i], coordinates[i][0], coordinates[i][1]);
        LInSert(&list, &points[i]);
    }

    P target;
    SetP(&target, 3, 4);
    int32_t removed = 0;
    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        if (PComp(point, &target) == 0) {
            LRemove(&list);
            removed++;
        }
    }

    printf("removed %d, left %d:\n", removed, LCount(&list));
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
