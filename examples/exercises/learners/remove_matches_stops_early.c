// A try at the exercise that removes the matches: it walks as many steps
// as LCount says, but asks LCount again at every step, and each removal
// makes the count smaller, so the walk stops before it reaches the last
// elements, and a match among them stays in the list.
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
    LFirst(&list, &point);
    for (int32_t i = 0; i < LCount(&list); i++) {
        if (PComp(point, &target) == 0) {
            LRemove(&list);
        }
        LNext(&list, &point);
    }

    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
