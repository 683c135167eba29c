// Three points in a list, walked to remove the one equal to the target,
// then counted and walked again to show the rest.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[3];
    P target;
    List list;
    P* point = NULL;

    ListInit(&list);
    for (int i = 0; i < 3; i++) {
        SetP(&points[i], i + 1, i + 2);
        LInSert(&list, &points[i]);
    }
    SetP(&target, 2, 3);
    if (LFirst(&list, &point)) {
        do {
            if (PComp(point, &target) == 0) {
                LRemove(&list);
            }
        } while (LNext(&list, &point));
    }
    printf("%d\n", LCount(&list));
    if (LFirst(&list, &point)) {
        do {
            ShowP(point);
        } while (LNext(&list, &point));
    }
    return 0;
}
