// A mistake: LRemove twice with no LNext between, meant to take out (3,4)
// and the element after it. The first LRemove steps the cursor back onto the
// element before (3,4), so the second takes out (1,2), and (5,6) stays.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 4; i++) {
        LInSert(&list, &points[i]);
    }

    P* point = NULL;
    LFirst(&list, &point);
    LNext(&list, &point);  // on (3,4)
    LRemove(&list);
    LRemove(&list);  // meant for (5,6)

    printf("left %d:\n", LCount(&list));
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
